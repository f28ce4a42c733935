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

Engine::Engine(EngineOptions options)
    : options_(options),
      physics_(std::make_unique<PhysicsWorld>()),
      renderer_(std::make_unique<NullRenderBackend>()),
      audio_(std::make_unique<NullAudioBackend>()) {
  if (Current<ApplicationLoop>::Find()) throw std::logic_error("only one engine may run at a time");
  Current<Scheduler>::Set(&scheduler_);
  Current<SceneManager>::Set(&scenes_);
  Current<PhysicsWorld>::Set(physics_.get());
  Current<RenderBackend>::Set(renderer_.get());
  Current<AudioBackend>::Set(audio_.get());
  Current<ApplicationLoop>::Set(this);
  SceneObject::startsReady_.clear();  // what an engine before this one left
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
  Current<RenderBackend>::Set(nullptr);
  Current<AudioBackend>::Set(nullptr);
  Current<ApplicationLoop>::Set(nullptr);
}

void Engine::SetRenderer(std::unique_ptr<RenderBackend> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderBackend>();
  Current<RenderBackend>::Set(renderer_.get());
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
  // that come during the pass have not started, so they wait for the next pass either way.
  // The pass goes down the scene's list over the narrowest list of places that still holds.
  const auto& objects = scene.Objects();
  const size_t count = objects.size();
  const uint64_t reorders = scene.Reorders();
  const uint64_t structure = SceneObject::StructureVersion();
  size_t next = 0;  // the first place in the scene's list not looked at yet
  auto visit = [&](uint32_t place) {
    ForEachStartedComponent(*objects[place], [&fn, moment](Component& c) {
      if (c.Runs(moment)) fn(c);
    });
    next = place + 1;
  };
  auto changed = [&] {
    return SceneObject::StructureVersion() != structure || scene.Reorders() != reorders;
  };
  // The objects taking part, until something is switched, added or removed.
  for (uint32_t place : ObjectsTakingPart(scene, moment)) {
    if (changed()) break;
    visit(place);
  }
  if (!changed()) return;
  // Then the objects with a component that may run the moment, until objects leave the list.
  const std::vector<uint32_t>& places = moments_[static_cast<int>(moment)].places;
  auto n = std::lower_bound(places.begin(), places.end(), next);
  for (; n != places.end() && scene.Reorders() == reorders; ++n) visit(*n);
  if (n == places.end()) return;
  // Then every object after the last one looked at: places in the list now name other objects.
  for (size_t i = next; i < count && i < objects.size(); ++i)
    ForEachStartedComponent(*objects[i], fn);
}

void Engine::RunStarts(Scene& scene) {
  // Start runs once, before a component's first update, for every active component. A pass
  // goes down the scene's list once, over the objects noted as ready to start, each object's
  // components in their order: what a start readies further down starts in the same pass, what
  // it readies at or above the object being started waits for the next pass.
  std::vector<std::weak_ptr<SceneObject>>& ready = SceneObject::startsReady_;
  if (ready.empty()) return;
  // A heap with the object first in the list on top.
  auto laterInList = [](const std::shared_ptr<SceneObject>& a,
                        const std::shared_ptr<SceneObject>& b) { return a->place_ > b->place_; };
  uint64_t reached = 0;  // the place of the object being started
  auto takeReady = [&] {
    for (std::weak_ptr<SceneObject>& noted : ready) {
      std::shared_ptr<SceneObject> o = noted.lock();
      if (!o) continue;
      if (o->place_ <= reached) {
        nextStarts_.push_back(std::move(noted));
        continue;
      }
      startsDue_.push_back(std::move(o));
      std::push_heap(startsDue_.begin(), startsDue_.end(), laterInList);
    }
    ready.clear();
  };
  takeReady();
  while (!startsDue_.empty()) {
    std::pop_heap(startsDue_.begin(), startsDue_.end(), laterInList);
    std::shared_ptr<SceneObject> o = std::move(startsDue_.back());
    startsDue_.pop_back();
    reached = o->place_;
    o->readyToStart_ = false;
    if (o->GetScene() == &scene && TakesPart(*o)) {
      // Indexed: a start may add components to its own object, which start in this pass.
      for (size_t k = 0; k < o->Components().size(); ++k) {
        Component* c = o->Components()[k].get();
        if (c->awoken_ && !c->started_ && c->Enabled()) {
          c->started_ = true;
          c->Start();
        }
      }
    }
    takeReady();
  }
  ready.swap(nextStarts_);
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
