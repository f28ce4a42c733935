/*
 * Keeps a scene's objects in one list and carries them from creation to removal. In a running
 * scene a new object goes live at once, except while a template is being built, when the spawn
 * call wakes the finished tree. Destroying only marks an object; RemovePending later tears the
 * marked trees down and erases them. On a scene switch, survivors leave through TakeSurvivors and
 * join the next scene through Adopt. Changes to the list are noted in counters that the engine's
 * frame passes compare.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"

namespace zen {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  RemoveAll();
}

Scene& Scene::Active() {
  return Current<SceneManager>::Get().Active();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_shared<SceneObject>(this, std::move(name));
  // Taken right before the append, so places rise in list order; Engine::RunStarts sorts by them.
  object->TakeLastPlace();
  objects_.push_back(object);
  SceneObject::NoteCompositionChange();
  if (parent) object->transform.SetParent(parent, false);
  if (live_ && building_ == 0) object->MarkLive();
  return *object;
}

SceneObject& Template::Build(Scene& scene) const {
  // A count, not a flag: a builder that builds a second template raises it to 2, and dropping back
  // to 1 still holds the outer tree's objects asleep.
  ++scene.building_;
  SceneObject& root = scene.CreateObject(name_);
  if (builder_) builder_(root);
  --scene.building_;
  return root;
}

ObjectRef Scene::Spawn(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                       Transform* parent) {
  SceneObject& root = t.Build(*this);
  root.transform.SetPosition(position);
  root.transform.SetRotation(rotation);
  if (parent) root.transform.SetParent(parent, true);
  // Last, so that Awake already sees the final placement and parent.
  if (live_) root.MarkLive();
  return root.Handle();
}

ObjectRef Scene::SpawnAt(const Template& t, const glm::vec3& position, Transform* parent) {
  SceneObject& root = t.Build(*this);
  root.transform.SetPosition(position);
  if (parent) root.transform.SetParent(parent, true);
  if (live_) root.MarkLive();
  return root.Handle();
}

ObjectRef Scene::Spawn(const Template& t) {
  SceneObject& root = t.Build(*this);
  if (live_) root.MarkLive();
  return root.Handle();
}

void Scene::Destroy(SceneObject* object) {
  // Marking leaves the list untouched, so this can be called while a pass walks it.
  if (object && !object->IsRemoved()) object->MarkPendingRemoval();
}

SceneObject* Scene::Find(std::string_view name) const {
  // With duplicate names the earliest in the list wins. Waiting for removal does not by itself
  // exclude an object here, unlike in FindComponent.
  for (const auto& o : objects_)
    if (o->Name() == name && !o->IsRemoved() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->Name() == name && !o->IsRemoved()) return o.get();
  return nullptr;
}

SceneObject* Scene::FindWithTag(SceneTag tag) const {
  for (const auto& o : objects_)
    if (o->CompareTag(tag) && !o->IsRemoved() && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(SceneTag tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->CompareTag(tag) && !o->IsRemoved() && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

void Scene::MakeLive() {
  // Set before the walk, so objects created by an Awake go live through CreateObject; the copy
  // below does not hold them.
  live_ = true;
  // Roots first; MarkLive walks each tree. Copy: awaking may create objects.
  auto roots = objects_;
  for (auto& o : roots)
    if (!o->IsLive() && !o->transform.Parent()) o->MarkLive();
}

void Scene::RemovePending() {
  if (nonePendingAt_ == SceneObject::StructureVersion()) return;
  bool any = std::any_of(objects_.begin(), objects_.end(),
                         [](const auto& o) { return o->IsPendingRemoval(); });
  if (!any) {
    // Remembered only after an empty scan, so the call following a removal scans once more.
    nonePendingAt_ = SceneObject::StructureVersion();
    return;
  }
  // Each doomed tree goes parents first, so a component's OnDestroy can still take a child
  // out of its tree (back to a pool) before the children go. OnDestroy may remove more
  // objects; loop until none is pending.
  for (int pass = 0; pass < 8; ++pass) {
    // Gathered before any teardown, because OnDestroy may append to the list being walked.
    std::vector<std::shared_ptr<SceneObject>> roots;
    for (auto& o : objects_) {
      if (!o->IsPendingRemoval() || o->IsRemoved()) continue;
      const Transform* parent = o->transform.Parent();
      // With A, its child B and B's child C all marked, only A is gathered; RemoveTree reaches the
      // others.
      if (!parent || !parent->Object().IsPendingRemoval()) roots.push_back(o);
    }
    if (roots.empty()) break;
    for (auto& root : roots) {
      RemoveTree(*root);
      // A parent that stays must not keep a pointer to the erased child.
      if (root->transform.Parent()) root->transform.SetParent(nullptr, true);
    }
  }
  // Anything still pending after the eighth pass is not erased and stays listed for a later call.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return o->IsRemoved(); }),
                 objects_.end());
  Reordered();
}

void Scene::Reordered() {
  // Erasing index 2 of 5 turns old index 3 into 2, so a running pass must drop its stored places.
  // Appending moves no index and skips this count.
  ++reorders_;
  SceneObject::NoteCompositionChange();
}

void Scene::RemoveTree(SceneObject& object) {
  if (object.IsRemoved() || !object.IsPendingRemoval()) return;
  object.MarkRemoved();
  // Copy: what OnDestroy took out of the tree is no longer among the children.
  const std::vector<Transform*> children = object.transform.Children();
  for (Transform* child : children) RemoveTree(child->Object());
}

void Scene::RemoveAll() {
  // Marked in a loop of its own, so FindComponent skips these objects during the teardown.
  for (auto& o : objects_) o->MarkPendingRemoval();
  for (auto& o : objects_) o->MarkRemoved();
  // Break parent links before the objects go, so no transform points at a freed one.
  for (auto& o : objects_) o->transform.SetParent(nullptr, false);
  objects_.clear();
  Reordered();
}

std::vector<std::shared_ptr<SceneObject>> Scene::TakeSurvivors() {
  std::vector<std::shared_ptr<SceneObject>> survivors;
  std::vector<SceneObject*> roots;
  for (auto& o : objects_)
    if (!o->transform.Parent() && o->SurvivesSceneChange() && !o->IsPendingRemoval())
      roots.push_back(o.get());
  // Judged by the topmost ancestor: a child follows a surviving root whatever its own setting, and
  // a surviving child under an ordinary root stays behind.
  auto inSurvivingTree = [&](SceneObject* o) {
    Transform* t = &o->transform;
    while (t->Parent()) t = t->Parent();
    return std::find(roots.begin(), roots.end(), &t->Object()) != roots.end();
  };
  for (auto& o : objects_)
    if (inSurvivingTree(o.get())) survivors.push_back(o);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const auto& o) { return inSurvivingTree(o.get()); }),
                 objects_.end());
  Reordered();
  return survivors;
}

void Scene::Adopt(std::vector<std::shared_ptr<SceneObject>> survivors) {
  for (auto& o : survivors) {
    o->SetScene(this);
    o->TakeLastPlace();
    objects_.push_back(std::move(o));
  }
  SceneObject::NoteCompositionChange();
}

}  // namespace zen
