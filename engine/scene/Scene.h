#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneTag.h"
#include "engine/scene/Template.h"

namespace zen {

class SceneObject;
class Transform;

// One loaded scene: owns its objects in creation order.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game is running now.
  static Scene& Active();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  // A new object; in a running scene it is live at once (components awake as they are added).
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of a template at a world placement, optionally under a parent. Its components
  // awake before this returns.
  ObjectRef Spawn(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                  Transform* parent = nullptr);
  ObjectRef Spawn(const Template& t);  // at the template's own placement
  // At a world position with the template's own rotation (effects that play as they appear).
  ObjectRef SpawnAt(const Template& t, const glm::vec3& position, Transform* parent = nullptr);
  // Removal at the end of the frame, children included.
  void Destroy(SceneObject* object);

  // First active object with this name / tag, or null.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(SceneTag tag) const;
  std::vector<SceneObject*> FindAllWithTag(SceneTag tag) const;
  // First object (active or not) with this name, or null.
  SceneObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindComponent() const;

  const std::vector<std::shared_ptr<SceneObject>>& Objects() const { return objects_; }
  // Counts the times objects left the list, so that an index into it may now name another.
  uint64_t Reorders() const { return reorders_; }

  bool IsLive() const { return live_; }  // the running scene
  // What was destroyed this frame goes (the frame's end); everything goes (the engine's end).
  void RemovePending();
  void RemoveAll();

 private:
  // The scene manager makes a scene the running one and hands the survivors over.
  friend class SceneManager;
  void MakeLive();
  // Takes the surviving objects of another scene.
  void Adopt(std::vector<std::shared_ptr<SceneObject>> survivors);
  std::vector<std::shared_ptr<SceneObject>> TakeSurvivors();
  void RemoveTree(SceneObject& object);
  void Reordered();

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  int building_ = 0;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  uint64_t reorders_ = 0;
  // The structure count at which no object was found waiting for removal: marking one moves
  // the count, so until it moves the end of the frame has nothing to look for.
  uint64_t nonePendingAt_ = ~uint64_t{0};
  friend class Template;
};

}  // namespace zen

#include "engine/core/SceneObject.h"

namespace zen {
template <class T>
T* Scene::FindComponent() const {
  for (const auto& o : objects_)
    if (!o->IsPendingRemoval() && o->ActiveInHierarchy())
      if (T* c = o->GetComponent<T>()) return c;
  return nullptr;
}
}  // namespace zen
