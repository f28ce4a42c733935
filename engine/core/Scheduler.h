#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace zen {

class SceneObject;

// Delayed calls by name and running sequences of every component, in game time.
// Due calls run in the frame phase after the updates, in the order they fall due.
// A call keeps the entry of its component's method table, found once when it is made, so
// neither making nor running one looks a name up or allocates; the per-frame lists keep
// their storage.
class Scheduler {
 public:
  void Invoke(Component& c, std::string_view name, double delay, double repeatRate);
  void Cancel(const Component& c, std::string_view name);
  void CancelAll(const Component& c);
  bool IsInvoking(const Component& c, std::string_view name) const;
  bool IsInvoking(const Component& c) const;

  void Start(Component& c, Sequence sequence);
  void StopAll(const Component& c);

  // Runs the calls due by now and steps every sequence once.
  void RunDue(double now);
  // Drops everything that belongs to a component (its object is being removed).
  void Forget(const Component& c);
  void Clear();

  size_t PendingCalls() const { return calls_.size(); }
  size_t RunningSequences() const { return sequences_.size(); }

 private:
  struct Call {
    std::weak_ptr<SceneObject> owner;
    Component* component;
    const Component::NamedMethod* method;  // an entry of the component's own table
    double due;
    double repeat;  // < 0: once
    unsigned long order;
    bool cancelled = false;
  };
  struct Running {
    std::weak_ptr<SceneObject> owner;
    Component* component;
    Sequence sequence;
    bool stopped = false;
  };
  std::vector<Call> calls_;
  std::vector<size_t> due_;  // RunDue's calls of this pass, kept for its storage
  std::vector<std::unique_ptr<Running>> sequences_;
  unsigned long nextOrder_ = 0;
};

}  // namespace zen
