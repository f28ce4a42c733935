#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace zen {

void Scheduler::Invoke(Component& c, std::string_view name, double delay, double repeatRate) {
  const Component::NamedMethod* m = c.FindNamed(name);
  if (!m || !m->call) {
    Log::Line(std::string(c.TypeName()) + " has no method \"" + std::string(name) +
              "\" to call by name");
    return;
  }
  if (delay < 0) delay = 0;
  calls_.push_back(
      Call{c.Object().weak_from_this(), &c, m, Time::Now() + delay, repeatRate, nextOrder_++});
}

void Scheduler::Cancel(const Component& c, std::string_view name) {
  for (auto& call : calls_)
    if (call.component == &c && call.method->name == name) call.cancelled = true;
}

void Scheduler::CancelAll(const Component& c) {
  for (auto& call : calls_)
    if (call.component == &c) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& c, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return !call.cancelled && call.component == &c && call.method->name == name;
  });
}

bool Scheduler::IsInvoking(const Component& c) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& call) { return !call.cancelled && call.component == &c; });
}

void Scheduler::Start(Component& c, Sequence sequence) {
  if (!sequence.Valid()) return;
  auto running = std::make_unique<Running>(
      Running{c.Object().weak_from_this(), &c, std::move(sequence), false});
  // A sequence runs up to its first wait at once, like a call.
  if (!running->sequence.Step()) return;
  sequences_.push_back(std::move(running));
}

void Scheduler::StopAll(const Component& c) {
  for (auto& r : sequences_)
    if (r->component == &c) r->stopped = true;
}

void Scheduler::Forget(const Component& c) {
  CancelAll(c);
  StopAll(c);
}

void Scheduler::Clear() {
  calls_.clear();
  sequences_.clear();
}

void Scheduler::RunDue(double now) {
  // Calls: only those pending at the start of this pass; new ones wait for the next frame.
  // Entries are only appended during the pass (cancelling marks them), so an index stays
  // good until the sweep at the end.
  due_.clear();
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now) due_.push_back(i);
  std::sort(due_.begin(), due_.end(), [&](size_t a, size_t b) {
    if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
    return calls_[a].order < calls_[b].order;
  });

  for (size_t i : due_) {
    if (i >= calls_.size()) continue;
    Call& call = calls_[i];
    if (call.cancelled) continue;
    auto owner = call.owner.lock();
    if (!owner || owner->IsRemoved()) {
      call.cancelled = true;
      continue;
    }
    // The call may add calls (and move the vector): take what it needs first.
    Component* component = call.component;
    const Component::NamedMethod* method = call.method;
    if (call.repeat >= 0) {
      call.due += call.repeat > 0 ? call.repeat : Time::DeltaTime();
    } else {
      call.cancelled = true;
    }
    method->call(*component);
  }
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
      calls_.end());

  // Sequences: each takes one step; those started during this pass already ran their first.
  size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = *sequences_[i];
    if (r.stopped) continue;
    auto owner = r.owner.lock();
    if (!owner || owner->IsRemoved()) {
      r.stopped = true;
      continue;
    }
    if (!r.sequence.Step()) r.stopped = true;
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](const std::unique_ptr<Running>& r) { return r->stopped; }),
                   sequences_.end());
}

}  // namespace zen
