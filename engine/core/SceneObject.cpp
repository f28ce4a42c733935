#include "engine/core/SceneObject.h"

#include "engine/core/Current.h"
#include "engine/core/Scheduler.h"

namespace zen {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  NoteStructureChange();
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  // Asked for every object in every pass of the frame; the walk up the parents is done again
  // only after something changed.
  if (activeVersion_ == structureVersion_) return activeInHierarchy_;
  bool active = true;
  for (const Transform* t = &transform; t && active; t = t->Parent()) active = t->Object().active_;
  activeInHierarchy_ = active;
  activeVersion_ = structureVersion_;
  return active;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  bool was = ActiveInHierarchy();
  active_ = active;
  NoteStructureChange();
  ActiveChanged(was);
}

void SceneObject::ActiveChanged(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (!live_ || wasActive == now) return;
  // The change reaches every descendant whose own flag is on.
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // This object's own flag has just changed; below it, an object switched off by itself
    // sees no change.
    if (o != this && !o->active_) continue;
    for (auto& c : o->components_) {
      if (now && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (c->awoken_ && c->Enabled()) {
        if (now) {
          c->OnEnable();
          o->NoteReadyToStart();
        } else {
          c->OnDisable();
        }
      }
    }
    for (Transform* child : o->transform.Children()) stack.push_back(&child->Object());
  }
}

void SceneObject::AttachComponent(Component& c) {
  c.owner_ = this;
  NoteStructureChange();
  NoteCompositionChange();
  if (live_ && ActiveInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    if (c.Enabled()) {
      c.OnEnable();
      NoteReadyToStart();
    }
  }
}

void SceneObject::AwakeActiveComponents() {
  if (!ActiveInHierarchy()) return;
  // Components may add components while awaking; index, do not iterate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_) continue;
    c->awoken_ = true;
    c->Awake();
    if (c->Enabled()) {
      c->OnEnable();
      NoteReadyToStart();
    }
  }
}

void SceneObject::NoteReadyToStart() {
  if (readyToStart_) return;
  readyToStart_ = true;
  startsReady_.push_back(weak_from_this());
}

void SceneObject::NoteTreeReadyToStart() {
  NoteReadyToStart();
  for (Transform* child : transform.Children()) child->Object().NoteTreeReadyToStart();
}

void SceneObject::MarkLive() {
  NoteStructureChange();
  // Everything in the tree joins first, then the active components awake, parents first.
  std::vector<SceneObject*> order;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    order.push_back(o);
    auto& kids = o->transform.Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->Object());
  }
  for (SceneObject* o : order) o->AwakeActiveComponents();
}

void SceneObject::MarkPendingRemoval() {
  removalRequested_ = true;
  pendingRemoval_ = true;
  NoteStructureChange();
  for (Transform* child : transform.Children()) child->Object().ParentChanged();
}

void SceneObject::ParentChanged() {
  if (removed_) return;
  const Transform* parent = transform.Parent();
  const bool pending = removalRequested_ || (parent && parent->Object().pendingRemoval_);
  if (pending == pendingRemoval_) return;
  pendingRemoval_ = pending;
  NoteStructureChange();
  for (Transform* child : transform.Children()) child->Object().ParentChanged();
}

void SceneObject::MarkRemoved() {
  if (removed_) return;
  for (auto& c : components_) {
    if (c->awoken_) c->OnDestroy();
    if (Scheduler* scheduler = Current<Scheduler>::Find()) scheduler->Forget(*c);
  }
  removed_ = true;
  live_ = false;
  NoteStructureChange();
}

}  // namespace zen
