#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneTag.h"
#include "engine/core/Transform.h"

namespace zen {

class Scene;

// A node of the scene: name, tag, active flag, placement and components. The scene owns
// every object; others hold Refs. Removal takes effect at the end of the frame and takes
// the children along.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Transform transform{*this};

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(SceneTag tag) {
    tag_ = tag.Name();
    NoteStructureChange();
  }
  bool CompareTag(SceneTag tag) const { return tag_ == tag.Name(); }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Scene* GetScene() const { return scene_; }
  ObjectRef Handle() { return ObjectRef(shared_from_this(), this); }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetRef();
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Counts every change to which objects exist, are active, carry which tag, hang where, and
  // have which components enabled: a lookup such as "the main camera" stays good while the
  // count holds still.
  static uint64_t StructureVersion() { return structureVersion_; }
  static void NoteStructureChange() { ++structureVersion_; }
  // Counts every change to which objects a scene holds and which components they carry, and
  // to what is known of the moments components override (a narrower count than the one above:
  // switching an object or a component on and off leaves it).
  static uint64_t CompositionVersion() { return compositionVersion_; }
  static void NoteCompositionChange() { ++compositionVersion_; }

  // Kept when the scene changes (the process-wide controllers).
  bool SurvivesSceneChange() const { return survives_; }
  void SetSurvivesSceneChange(bool survives) { survives_ = survives; }

  bool IsLive() const { return live_; }  // in the running scene
  bool IsRemoved() const { return removed_; }
  bool IsPendingRemoval() const { return pendingRemoval_; }

 private:
  // The scene drives an object's life (joining, removal, moving between scenes) and its place
  // in the list; a transform tells it its parent changed; a component, that it may start; the
  // frame starts what is ready.
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Engine;
  void MarkLive();  // the object joins the running scene: awakes what is active
  // Marks this object for removal at the end of the frame, and its children with it.
  void MarkPendingRemoval();
  // Its parent changed: a child taken out of a tree that is being removed (say by its old
  // parent's OnDestroy) is no longer removed with it, unless it was removed itself; one put
  // under an object that is being removed goes with it.
  void ParentChanged();
  void MarkRemoved();  // calls OnDestroy; handles read as none from now on
  void SetScene(Scene* scene) { scene_ = scene; }
  void AwakeActiveComponents();

  void AttachComponent(Component& c);
  void ActiveChanged(bool wasActive);
  // A component of this object may now start (it was enabled, awoken or its object switched
  // on): the frame's next pass of starts looks at this object. Nothing else is looked at, so a
  // frame in which nothing became ready spends nothing on starts.
  void NoteReadyToStart();
  void NoteTreeReadyToStart();                     // the same for this object and all below it
  void TakeLastPlace() { place_ = ++lastPlace_; }  // put at the end of its scene's list

  Scene* scene_;
  std::string name_;
  std::string tag_{tags::Untagged.Name()};
  bool active_ = true;
  bool survives_ = false;
  bool live_ = false;
  bool pendingRemoval_ = false;
  bool removalRequested_ = false;  // Destroy was called on this very object
  bool removed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  mutable uint64_t activeVersion_ = ~uint64_t{0};  // structureVersion_ of activeInHierarchy_
  mutable bool activeInHierarchy_ = true;
  // Rises along the scene's list: objects join it at the end and leave it keeping the order of
  // the rest, so comparing places orders objects as the list does.
  uint64_t place_ = 0;
  bool readyToStart_ = false;  // in startsReady_ (once, however often it was noted)
  static inline uint64_t structureVersion_ = 0;
  static inline uint64_t compositionVersion_ = 0;
  static inline uint64_t lastPlace_ = 0;
  static inline std::vector<std::weak_ptr<SceneObject>> startsReady_;
};

template <class T>
T* Ref<T>::Get() const {
  auto owner = owner_.lock();
  if (!owner || owner->IsRemoved()) return nullptr;
  return target_;
}

// Switches a held object on or off; nothing when it no longer exists.
inline void SetActive(const ObjectRef& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
Ref<T> Component::RefTo(T* self) const {
  return Ref<T>(owner_->shared_from_this(), self);
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  components_.push_back(std::move(component));
  AttachComponent(ref);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform.Children())
    if (auto* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (Transform* child : transform.Children()) {
    auto more = child->Object().GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T>
Ref<T> SceneObject::GetRef() {
  T* c = GetComponent<T>();
  if (!c) return {};
  return Ref<T>(shared_from_this(), c);
}

}  // namespace zen
