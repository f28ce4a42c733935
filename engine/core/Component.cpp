/*
 * Switches components on and off, and passes their delayed calls and sequences to the current
 * Scheduler. The component itself identifies its work there, so no timers are kept here. Calls and
 * sequences started by name are looked up through FindNamed in the list the component supplies.
 */
#include "engine/core/Component.h"

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"

namespace zen {

// The component must already have an owner; it is not tested here.
Transform& Component::GetTransform() const {
  return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hooks run, so they see the new state. The hooks are skipped before Awake and on
  // an inactive object, where only the flag changes.
  enabled_ = enabled;
  SceneObject::NoteStructureChange();
  if (awoken_ && owner_ && owner_->ActiveInHierarchy()) {
    if (enabled) {
      OnEnable();
      owner_->NoteReadyToStart();
    } else {
      OnDisable();
    }
  }
}

void Component::Idle(Moment moment) {
  // One bit per moment, added to those already set: a moment of value 3 sets 8.
  idle_ |= static_cast<unsigned char>(1u << static_cast<unsigned>(moment));
  SceneObject::NoteCompositionChange();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Invoke(std::string_view name, float delay) {
  Current<Scheduler>::Get().Invoke(*this, name, delay, -1);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  // A negative rate becomes 0, so it cannot be mistaken for the -1 that Invoke passes for a single
  // call.
  Current<Scheduler>::Get().Invoke(*this, name, delay, rate < 0 ? 0 : rate);
}

void Component::CancelInvoke(std::string_view name) {
  Current<Scheduler>::Get().Cancel(*this, name);
}

void Component::CancelInvoke() {
  Current<Scheduler>::Get().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return Current<Scheduler>::Get().IsInvoking(*this, name);
}

bool Component::IsInvoking() const {
  return Current<Scheduler>::Get().IsInvoking(*this);
}

bool Component::StartSequence(std::string_view name) {
  const NamedMethod* m = FindNamed(name);
  // A name that exists but carries no sequence is reported like an unknown one.
  if (!m || !m->sequence) {
    Log::Line(std::string(TypeName()) + " has no sequence \"" + std::string(name) + "\"");
    return false;
  }
  StartSequence(m->sequence(*this));
  return true;
}

void Component::StartSequence(Sequence sequence) {
  Current<Scheduler>::Get().Start(*this, std::move(sequence));
}

void Component::StopAllSequences() {
  Current<Scheduler>::Get().StopAll(*this);
}

const Component::NamedMethod* Component::FindNamed(std::string_view name) const {
  // The first match wins. Its address is returned, so the list must outlive this call.
  for (const NamedMethod& m : NamedMethods())
    if (m.name == name) return &m;
  return nullptr;
}

bool Component::CallByName(std::string_view name) {
  const NamedMethod* m = FindNamed(name);
  if (!m || !m->call) {
    Log::Line(std::string(TypeName()) + " has no method \"" + std::string(name) +
              "\" to call by name");
    return false;
  }
  m->call(*this);
  return true;
}

}  // namespace zen
