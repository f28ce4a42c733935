#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zen {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Base of every behaviour on a scene object. A component overrides only the moments it
// needs. Frame order: input, starts, fixed steps (fixed updates, physics step, contact and
// trigger callbacks), starts, updates, due delayed calls and sequences, starts of what these
// spawned, late updates, render. Start runs once, before a component's first update.
class Component {
 public:
  // One entry of a component's table of methods that can be called by name (delayed calls,
  // button actions) or started by name (sequences).
  struct NamedMethod {
    std::string_view name;
    void (*call)(Component&) = nullptr;
    Sequence (*sequence)(Component&) = nullptr;
  };

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *owner_; }
  Transform& GetTransform() const;
  template <class T>
  Ref<T> RefTo(T* self) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Its Start has run.
  bool HasStarted() const { return started_; }

  // The moments the frame calls on every started component, each in its own pass.
  enum class Moment : unsigned char { FixedUpdate, Update, LateUpdate };
  // False once the component was found not to override the moment: its base version (which
  // does nothing) was called. The frame then leaves it out of that pass.
  bool Runs(Moment moment) const { return !(idle_ & (1u << static_cast<unsigned>(moment))); }

  // Lifecycle moments.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() { Idle(Moment::Update); }
  virtual void FixedUpdate() { Idle(Moment::FixedUpdate); }
  virtual void LateUpdate() { Idle(Moment::LateUpdate); }
  virtual void OnDestroy() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool) {}

  // Delayed calls by name, in game time. Unknown names log one line and do nothing.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Timed sequences; they end when this component is removed.
  bool StartSequence(std::string_view name);
  void StartSequence(Sequence sequence);
  void StopAllSequences();

  // Runs a method of the table now; false (and one log line) when the name is unknown.
  bool CallByName(std::string_view name);
  const NamedMethod* FindNamed(std::string_view name) const;
  virtual std::span<const NamedMethod> NamedMethods() const { return {}; }
  // The class name used in log lines and in the state dump.
  virtual std::string_view TypeName() const { return "Component"; }

 private:
  // The lifecycle is the engine's: the object awakes its components, the frame starts them,
  // the physics world delivers contacts only to awoken ones.
  friend class SceneObject;
  friend class Engine;
  friend class PhysicsWorld;
  void Idle(Moment moment);

  bool awoken_ = false;
  bool started_ = false;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  unsigned char idle_ = 0;  // a bit a moment the component does not override
};

// Builds a table entry for a method without arguments: Method<GameLogic, &GameLogic::StartGame>.
template <class T, void (T::*Fn)()>
constexpr Component::NamedMethod Method(std::string_view name) {
  return {name, [](Component& c) { (static_cast<T&>(c).*Fn)(); }, nullptr};
}

// Builds a table entry for a sequence: SequenceMethod<GameLogic, &GameLogic::AddBonusScore>.
template <class T, Sequence (T::*Fn)()>
constexpr Component::NamedMethod SequenceMethod(std::string_view name) {
  return {name, nullptr, [](Component& c) { return (static_cast<T&>(c).*Fn)(); }};
}

}  // namespace zen
