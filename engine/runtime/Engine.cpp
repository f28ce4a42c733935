#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"

namespace zen {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options)
    : options_(options),
      physics_(std::make_unique<PhysicsWorld>()),
      renderer_(std::make_unique<NullRenderBackend>()),
      audio_(std::make_unique<NullAudioBackend>()) {
  if (g_engine) throw std::logic_error("only one engine may run at a time");
  g_engine = this;
  Current<Scheduler>::Set(&scheduler_);
  Current<SceneManager>::Set(&scenes_);
  Current<PhysicsWorld>::Set(physics_.get());
  Current<AudioBackend>::Set(audio_.get());
  Current<ApplicationLoop>::Set(this);
  Component::startsPending_ = true;
  Time::Reset();
  Time::SetFixedDeltaTime(options.fixedStep);
  Time::SetTimeScale(1.0f);
  Input::Reset();
  Screen::SetSize(options.screenWidth, options.screenHeight);
}

Engine::~Engine() {
  // Scenes go first: their components may still talk to the engine while they are removed.
  scenes_.Active().RemoveAll();
  scheduler_.Clear();
  Current<Scheduler>::Set(nullptr);
  Current<SceneManager>::Set(nullptr);
  Current<PhysicsWorld>::Set(nullptr);
  Current<AudioBackend>::Set(nullptr);
  Current<ApplicationLoop>::Set(nullptr);
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("no engine is running");
  return *g_engine;
}

bool Engine::Exists() {
  return g_engine != nullptr;
}

void Engine::SetRenderer(std::unique_ptr<RenderBackend> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderBackend>();
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
  Current<AudioBackend>::Set(audio_.get());
}

bool Engine::TakesPart(const SceneObject& object) {
  return !object.IsRemoved() && object.IsLive() && object.ActiveInHierarchy();
}

template <class Fn>
void Engine::ForEachStartedComponent(SceneObject& object, Fn fn) {
  if (!TakesPart(object)) return;
  const auto& components = object.Components();
  for (size_t k = 0; k < components.size(); ++k) {
    Component* c = components[k].get();
    if (c->awoken_ && c->started_ && c->Enabled()) fn(*c);
  }
}

template <class Fn>
void Engine::ForEachActiveComponent(Scene& scene, Fn fn) {
  // Objects created during the pass wait for the next one; removed ones are skipped.
  const auto& objects = scene.Objects();
  size_t count = objects.size();
  for (size_t i = 0; i < count && i < objects.size(); ++i) ForEachStartedComponent(*objects[i], fn);
}

const std::vector<uint32_t>& Engine::ObjectsFor(Scene& scene, Component::Moment moment) {
  MomentObjects& list = moments_[static_cast<int>(moment)];
  if (list.scene == &scene && list.composition == SceneObject::CompositionVersion())
    return list.places;
  list.scene = &scene;
  list.composition = SceneObject::CompositionVersion();
  list.places.clear();
  const auto& objects = scene.Objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    const auto& components = objects[i]->Components();
    if (std::any_of(components.begin(), components.end(),
                    [moment](const auto& c) { return c->Runs(moment); }))
      list.places.push_back(static_cast<uint32_t>(i));
  }
  return list.places;
}

const std::vector<uint32_t>& Engine::ObjectsTakingPart(Scene& scene, Component::Moment moment) {
  const std::vector<uint32_t>& places = ObjectsFor(scene, moment);
  MomentObjects& list = moments_[static_cast<int>(moment)];
  if (list.takingPartComposition == list.composition &&
      list.takingPartStructure == SceneObject::StructureVersion())
    return list.takingPart;
  list.takingPartComposition = list.composition;
  list.takingPartStructure = SceneObject::StructureVersion();
  list.takingPart.clear();
  const auto& objects = scene.Objects();
  for (uint32_t i : places) {
    const SceneObject& object = *objects[i];
    if (!TakesPart(object)) continue;
    const auto& components = object.Components();
    if (std::any_of(components.begin(), components.end(), [moment](const auto& c) {
          return c->awoken_ && c->Enabled() && c->Runs(moment);
        }))
      list.takingPart.push_back(i);
  }
  return list.takingPart;
}

template <class Fn>
void Engine::RunMoment(Scene& scene, Component::Moment moment, Fn fn) {
  // The same pass as ForEachActiveComponent over the objects that may take part. Components
  // that come during the pass have not started, so they wait for the next pass either way;
  // should objects leave the scene's list meanwhile, the rest of the pass looks at each one.
  const auto& objects = scene.Objects();
  const size_t count = objects.size();
  const uint64_t reorders = scene.Reorders();
  const uint64_t structure = SceneObject::StructureVersion();
  auto runMoment = [&fn, moment](Component& c) {
    if (c.Runs(moment)) fn(c);
  };
  // Until something is switched, added or removed, only the objects taking part can run.
  size_t next = 0;  // the first place in the scene's list not looked at yet
  const std::vector<uint32_t>& takingPart = ObjectsTakingPart(scene, moment);
  size_t t = 0;
  for (; t < takingPart.size(); ++t) {
    ForEachStartedComponent(*objects[takingPart[t]], runMoment);
    next = takingPart[t] + 1;
    if (SceneObject::StructureVersion() != structure || scene.Reorders() != reorders) break;
  }
  if (t >= takingPart.size()) return;
  const std::vector<uint32_t>& places = moments_[static_cast<int>(moment)].places;
  for (auto n = std::lower_bound(places.begin(), places.end(), next); n != places.end(); ++n) {
    if (scene.Reorders() != reorders) {
      for (size_t i = next; i < count && i < objects.size(); ++i)
        ForEachStartedComponent(*objects[i], fn);
      return;
    }
    ForEachStartedComponent(*objects[*n], runMoment);
    next = *n + 1;
  }
}

void Engine::RunStarts(Scene& scene) {
  // Start runs once, before a component's first update, for every active component.
  if (!Component::startsPending_) return;
  Component::startsPending_ = false;
  for (size_t i = 0; i < scene.Objects().size(); ++i) {
    SceneObject* o = scene.Objects()[i].get();
    if (!TakesPart(*o)) continue;
    for (size_t k = 0; k < o->Components().size(); ++k) {
      Component* c = o->Components()[k].get();
      if (c->awoken_ && !c->started_ && c->Enabled()) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

void Engine::Frame(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  // A recording mixes the time that just passed before this frame starts new sounds, so a
  // sound started at game time t is heard t seconds in. Sound is not slowed with the game.
  audio_->Advance(unscaledDelta);
  for (FrameHooks* h : hooks_) h->BeginFrame();
  scenes_.AdvanceLoads();
  Scene& scene = scenes_.Active();

  RunStarts(scene);

  // Fixed steps: as many as the scaled time calls for, at most a few per frame.
  const double fixed = Time::FixedDeltaTime();
  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= fixed && steps < options_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    fixedTime_ += fixed;
    ++steps;
    Time::EnterFixedStep(fixedTime_);
    RunMoment(scene, Component::Moment::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    physics_->Step(scene, static_cast<float>(fixed));
    for (FrameHooks* h : hooks_) h->FixedStep(scene, static_cast<float>(fixed));
    Time::LeaveFixedStep();
  }
  if (steps == options_.maxFixedStepsPerFrame && fixedAccumulator_ > fixed)
    fixedAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral

  RunStarts(scene);
  RunMoment(scene, Component::Moment::Update, [](Component& c) { c.Update(); });
  scheduler_.RunDue(Time::Now());
  // What this frame's updates and calls spawned starts now, so it is set up (a level's wall,
  // its keeper) before the frame is drawn.
  RunStarts(scene);
  RunMoment(scene, Component::Moment::LateUpdate, [](Component& c) { c.LateUpdate(); });
  for (FrameHooks* h : hooks_) h->EndFrame(scene);

  scene.RemovePending();
  renderer_->Render(scene);
  scenes_.EndOfFrame();
  Input::EndFrame();
}

void Engine::SetApplicationPaused(bool paused) {
  ForEachActiveComponent(scenes_.Active(),
                         [paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace zen
