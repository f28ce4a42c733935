#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/BuildList.h"

namespace zen {

class Scene;

// Owns the running scene and switches scenes at the end of a frame.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void SetBuildList(BuildList list) { buildList_ = std::move(list); }
  const BuildList& GetBuildList() const { return buildList_; }

  Scene& Active() { return *active_; }

  // Replaces the running scene at the end of this frame. False (and a log line) for an
  // index or name that is not in the build list.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Prepares the scene over a few frames; it becomes active at the end of the frame in
  // which it is ready and its activation is allowed. Null for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  // Builds and activates a scene now (start-up and tests).
  void LoadSceneImmediately(int buildIndex);

  // Engine side: once a frame, advance background loads; at the end of the frame, remove
  // what was destroyed and switch scenes if one is due.
  void AdvanceLoads();
  void EndOfFrame();
  // Number of scene switches so far (for tests and the dump).
  int Switches() const { return switches_; }

 private:
  void SwitchTo(int buildIndex);

  BuildList buildList_;
  std::unique_ptr<Scene> active_;
  int pendingIndex_ = -1;
  int asyncIndex_ = -1;
  int asyncFrames_ = 0;
  std::shared_ptr<AsyncOperation> async_;
  int switches_ = 0;
};

}  // namespace zen
