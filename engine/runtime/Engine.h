#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameHookList.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/ApplicationLoop.h"
#include "engine/scene/SceneManager.h"

namespace zen {

class PhysicsWorld;
class RenderBackend;
class AudioBackend;

struct EngineOptions {
  int screenWidth = 640;
  int screenHeight = 960;
  float fixedStep = 0.02f;
  // Steps of fixed simulation that one long frame may catch up at most.
  int maxFixedStepsPerFrame = 10;
};

// The running engine: scenes, delayed calls, physics, rendering and audio, and the frame
// loop that calls the components. One per process (tests make one per test). While it runs,
// the game and the subsystems below find its scheduler, scenes, physics world, renderer and
// sound output as Current<...>, and the platform's quit and pause reach it as the app's loop.
class Engine final : public ApplicationLoop {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scheduler& GetScheduler() { return scheduler_; }
  SceneManager& Scenes() { return scenes_; }
  PhysicsWorld& Physics() { return *physics_; }
  RenderBackend& Renderer() { return *renderer_; }
  AudioBackend& Audio() { return *audio_; }
  void SetRenderer(std::unique_ptr<RenderBackend> renderer);
  void SetAudio(std::unique_ptr<AudioBackend> audio);
  // Subsystems beyond the built-in ones (web requests, the UI's events, for example).
  FrameHookList& Hooks() { return hooks_; }
  void AddHooks(FrameHooks* hooks) { hooks_.Add(hooks); }
  void RemoveHooks(FrameHooks* hooks) { hooks_.Remove(hooks); }

  // One whole frame of `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  // The app went to the background (true) or came back (false).
  void SetApplicationPaused(bool paused) override;
  bool QuitRequested() const override { return quitRequested_; }
  void RequestQuit() override { quitRequested_ = true; }

 private:
  void RunStarts(Scene& scene);
  // Whether the frame's passes visit an object: live, not removed, active in the hierarchy.
  static bool TakesPart(const SceneObject& object);
  // The started, enabled components of an object that is live and active in the hierarchy.
  template <class Fn>
  static void ForEachStartedComponent(SceneObject& object, Fn fn);
  template <class Fn>
  void ForEachActiveComponent(Scene& scene, Fn fn);
  // One pass of a moment over the started components that override it.
  template <class Fn>
  void RunMoment(Scene& scene, Component::Moment moment, Fn fn);

  // The scene's objects (their places in its list, in order) that carry a component which may
  // run a moment: a pass visits these instead of every object. Worked out again when objects
  // or components come or go, or a component turns out not to override the moment.
  //
  // Of these, the ones that take part right now with a component that is awake, enabled and
  // may run the moment: most of a match's objects are screens and effects switched off. Kept
  // while neither count above moves; a pass that sees the structure change under it goes on
  // over the wider list, so it visits exactly what a walk over every object would.
  struct MomentObjects {
    const Scene* scene = nullptr;
    uint64_t composition = ~uint64_t{0};
    std::vector<uint32_t> places;
    uint64_t takingPartComposition = ~uint64_t{0}, takingPartStructure = ~uint64_t{0};
    std::vector<uint32_t> takingPart;
  };
  const std::vector<uint32_t>& ObjectsFor(Scene& scene, Component::Moment moment);
  const std::vector<uint32_t>& ObjectsTakingPart(Scene& scene, Component::Moment moment);

  // The objects whose starts the pass of starts has yet to run, and those it left for the next.
  std::vector<std::shared_ptr<SceneObject>> startsDue_;
  std::vector<std::weak_ptr<SceneObject>> nextStarts_;

  EngineOptions options_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderBackend> renderer_;
  std::unique_ptr<AudioBackend> audio_;
  FrameHookList hooks_;
  MomentObjects moments_[3];
  double fixedAccumulator_ = 0;
  double fixedTime_ = 0;
  bool quitRequested_ = false;
};

}  // namespace zen
