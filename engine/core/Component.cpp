#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace zen {

Transform& Component::GetTransform() const {
  return owner_->transform;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SceneObject::NoteStructureChange();
  if (awoken_ && owner_ && owner_->ActiveInHierarchy()) {
    if (enabled) {
      OnEnable();
      Engine::NoteStartPending();
    } else {
      OnDisable();
    }
  }
}

void Component::Idle(Moment moment) {
  idle_ |= static_cast<unsigned char>(1u << static_cast<unsigned>(moment));
  SceneObject::NoteCompositionChange();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Invoke(std::string_view name, float delay) {
  Engine::Get().GetScheduler().Invoke(*this, name, delay, -1);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  Engine::Get().GetScheduler().Invoke(*this, name, delay, rate < 0 ? 0 : rate);
}

void Component::CancelInvoke(std::string_view name) {
  Engine::Get().GetScheduler().Cancel(*this, name);
}

void Component::CancelInvoke() {
  Engine::Get().GetScheduler().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return Engine::Get().GetScheduler().IsInvoking(*this, name);
}

bool Component::IsInvoking() const {
  return Engine::Get().GetScheduler().IsInvoking(*this);
}

bool Component::StartSequence(std::string_view name) {
  const NamedMethod* m = FindNamed(name);
  if (!m || !m->sequence) {
    Log::Line(std::string(TypeName()) + " has no sequence \"" + std::string(name) + "\"");
    return false;
  }
  StartSequence(m->sequence(*this));
  return true;
}

void Component::StartSequence(Sequence sequence) {
  Engine::Get().GetScheduler().Start(*this, std::move(sequence));
}

void Component::StopAllSequences() {
  Engine::Get().GetScheduler().StopAll(*this);
}

const Component::NamedMethod* Component::FindNamed(std::string_view name) const {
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
