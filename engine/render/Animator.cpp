#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace zen {

Animator::Animator() {
  AddState({"Idle", 1.0f, true, "Idle", nullptr});
  AddState({"Sway", 2.4f, true, "Sway", [](float t) {
              Pose p;
              p.euler.z = 3.0f * std::sin(t * 6.2831853f / 2.4f);
              return p;
            }});
}

void Animator::AddState(State state) {
  for (State& s : states_) {
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  }
  states_.push_back(std::move(state));
}

const Animator::State* Animator::Find(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(std::string_view name) const {
  return Find(name) != nullptr;
}

Transform& Animator::Target() const {
  if (SceneObject* t = target.Get()) return t->transform;
  return GetTransform();
}

void Animator::CaptureRest() {
  Transform& t = Target();
  restPosition_ = t.LocalPosition();
  restEuler_ = t.LocalEulerAngles();
  haveRest_ = true;
}

bool Animator::Play(std::string_view stateName) {
  if (!Find(stateName)) {
    Log::Line("Animator has no state \"" + std::string(stateName) + "\"");
    return false;
  }
  // From a still state the pose of the moment is the rest pose; mid-motion the old rest
  // pose stays, so a second hit does not drift the figure.
  const State* now = Find(current_);
  if (!haveRest_ || !now || !now->motion) CaptureRest();
  current_ = std::string(stateName);
  time_ = 0.0f;
  return true;
}

float Animator::NormalizedTime() const {
  const State* s = Find(current_);
  return s && s->length > 0 ? time_ / s->length : 0.0f;
}

void Animator::Apply(const Pose& pose) {
  Transform& t = Target();
  t.SetLocalPosition(restPosition_ + pose.offset);
  t.SetLocalEulerAngles(restEuler_ + pose.euler);
}

void Animator::Advance(float dt) {
  const State* s = Find(current_);
  if (!s) return;
  time_ += dt * speed;
  if (!s->loop && time_ >= s->length) {
    // Over: hand on to the next state, which starts from its beginning; a still state
    // leaves the target at its rest pose.
    bool moved = s->motion != nullptr;
    std::string next = s->next;
    current_ = Find(next) ? next : "Idle";
    time_ = 0.0f;
    s = Find(current_);
    if (moved && haveRest_ && (!s || !s->motion)) Apply(Pose{});
    if (!s) return;
  }
  if (s->motion) {
    if (!haveRest_) CaptureRest();
    Apply(s->motion(time_));
  }
}

void Animator::Update() {
  Advance(Time::DeltaTime());
}

}  // namespace zen
