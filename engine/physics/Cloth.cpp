/*
 * Simulates a sheet of particles in world space and copies it back into a mesh in the object's
 * frame. Each fixed step gathers the usable colliders as swept shapes, places the pinned particles
 * from the object's matrix and hands the shapes to the solver; the late update then writes the
 * mesh if a step or reset has happened since. Nothing is stepped until Build() has succeeded. A
 * sheet that stays still long enough with no shape near falls asleep, and Step() then returns
 * early until a shape or a change of the object's matrix wakes it.
 */
#include "engine/physics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace zen {

namespace {

// Mesh positions closer than this to the particles are left as they are.
constexpr float kMeshTolerance = 1e-5f;
// A cloth whose particles all moved less than this (metres a step) for this many steps in a
// row, with no collider near, goes to sleep; a shape within the margin of its box wakes it.
constexpr float kSleepMotion = 1e-5f;
constexpr int kStillStepsToSleep = 30;
constexpr float kWakeMargin = 0.05f;

template <class T>
T* Usable(const Ref<T>& ref) {
  T* c = ref.Get();
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

float WorldRadius(const SphereCollider& s) {
  // abs() makes a mirrored, negative scale count by its size, so the radius does not turn
  // negative.
  return s.Radius() * MaxComponent(glm::abs(s.GetTransform().LossyScale()));
}

}  // namespace

bool Cloth::Build(int columns, int rows, std::span<const glm::vec3> localPositions, float slack) {
  restLocal_.assign(localPositions.begin(), localPositions.end());
  if (!solver_.Build(columns, rows, restLocal_, slack)) {
    Log::Line("Cloth on \"" + Object().Name() + "\": a " + std::to_string(columns) + " x " +
              std::to_string(rows) + " grid needs that many positions, got " +
              std::to_string(localPositions.size()));
    // Step() and ResetToRest() test for an empty restLocal_, so after a failed build the cloth
    // does nothing instead of running on an earlier grid's rest positions.
    restLocal_.clear();
    mesh_.reset();
    return false;
  }
  scratch_.resize(restLocal_.size());

  mesh_ = std::make_shared<Mesh>();
  mesh_->positions = restLocal_;
  mesh_->indices = solver_.Triangles();
  mesh_->uvs.resize(restLocal_.size());
  // Metres along the rest sheet, so a material's texture scale sets the mesh size of the net.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int i = solver_.Index(c, r);
      // Each coordinate adds to the one of the left neighbour or the row before, so both loops
      // must run upwards. Particles at 0, 0.1 and 0.25 along a straight row get those same values
      // as u.
      float u =
          c == 0 ? 0.0f : mesh_->uvs[i - 1].x + glm::length(restLocal_[i] - restLocal_[i - 1]);
      float v =
          r == 0 ? 0.0f
                 : mesh_->uvs[i - columns].y + glm::length(restLocal_[i] - restLocal_[i - columns]);
      mesh_->uvs[i] = {u, v};
    }
  mesh_->RecalculateNormals();
  if (auto* filter = Object().GetComponent<MeshFilter>()) filter->mesh = mesh_;
  ResetToRest();
  return true;
}

void Cloth::Pin(int column, int row, bool pinned) {
  if (column < 0 || column >= Columns() || row < 0 || row >= Rows()) return;
  solver_.Pin(solver_.Index(column, row), pinned);
}

void Cloth::PinRow(int row) {
  for (int c = 0; c < Columns(); ++c) Pin(c, row);
}

void Cloth::PinColumn(int column) {
  for (int r = 0; r < Rows(); ++r) Pin(column, r);
}

bool Cloth::IsPinned(int column, int row) const {
  return solver_.IsPinned(solver_.Index(column, row));
}

void Cloth::ResetToRest() {
  if (restLocal_.empty()) return;
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  for (size_t i = 0; i < restLocal_.size(); ++i)
    scratch_[i] = glm::vec3(toWorld * glm::vec4(restLocal_[i], 1.0f));
  solver_.Reset(scratch_);
  anchorFrame_ = toWorld;
  // The sheet has jumped back to rest, so each collider starts a new path instead of sweeping from
  // where it was before the reset. Setting stepped_ below gets the reset shape into the mesh even
  // if no step follows.
  for (Trace& t : sphereTraces_) t.seen = false;
  for (Trace& t : capsuleTraces_) t.seen = false;
  stepped_ = true;
  asleep_ = false;
  stillSteps_ = 0;
}

void Cloth::SetSphereColliders(std::vector<std::pair<SphereCollider*, SphereCollider*>> pairs) {
  spheres_.clear();
  for (auto& [first, second] : pairs) {
    SpherePair p;
    if (first) p.first = first->RefTo(first);
    if (second) p.second = second->RefTo(second);
    spheres_.push_back(std::move(p));
  }
  // Traces match spheres_ by index, so both are replaced together. GatherShapes() adds at most one
  // shape per pair or capsule, which makes the reserve below enough for a step without allocating.
  sphereTraces_.assign(spheres_.size(), Trace{});
  shapes_.reserve(spheres_.size() + capsules_.size());
}

void Cloth::SetCapsuleColliders(std::vector<CapsuleCollider*> capsules) {
  capsules_.clear();
  for (CapsuleCollider* c : capsules) capsules_.push_back(c ? c->RefTo(c) : Ref<CapsuleCollider>());
  capsuleTraces_.assign(capsules_.size(), Trace{});
  shapes_.reserve(spheres_.size() + capsules_.size());
}

glm::vec3 Cloth::Particle(int column, int row) const {
  return solver_.Positions()[solver_.Index(column, row)];
}

glm::vec3 Cloth::RestPosition(int column, int row) const {
  return GetTransform().TransformPoint(restLocal_[solver_.Index(column, row)]);
}

void Cloth::AddShape(Trace& trace, const glm::vec3& a, const glm::vec3& b, float ra, float rb,
                     bool paired) {
  // A collider seen for the first time (or again, or with a changed pairing) has no path yet.
  if (!trace.seen || trace.paired != paired) {
    trace.a = a;
    trace.b = b;
  }
  shapes_.push_back({a, b, ra, rb, trace.a, trace.b});
  // Stored only after the push, because the shape needs the ends of the previous step: a sphere
  // going from x = 0 to x = 1 is passed with both.
  trace = {a, b, true, paired};
}

void Cloth::GatherShapes() {
  shapes_.clear();
  for (size_t i = 0; i < spheres_.size(); ++i) {
    Trace& trace = sphereTraces_[i];
    SphereCollider* first = Usable(spheres_[i].first);
    if (!first) {
      trace.seen = false;
      continue;
    }
    glm::vec3 a = first->GetTransform().TransformPoint(first->center);
    float ra = WorldRadius(*first);
    if (SphereCollider* second = Usable(spheres_[i].second))
      AddShape(trace, a, second->GetTransform().TransformPoint(second->center), ra,
               WorldRadius(*second), true);
    else
      AddShape(trace, a, a, ra, ra, false);
  }
  for (size_t i = 0; i < capsules_.size(); ++i) {
    Trace& trace = capsuleTraces_[i];
    CapsuleCollider* capsule = Usable(capsules_[i]);
    if (!capsule) {
      trace.seen = false;
      continue;
    }
    // The same sizing as the physics world: radius across the axis, height along it.
    const Transform& t = capsule->GetTransform();
    const glm::vec3 s = glm::abs(t.LossyScale());
    const int axis = static_cast<int>(capsule->Direction());
    // For a y capsule of radius 0.5 and height 4 under scale (1, 2, 3), r is 1.5 and half is 4 * 2
    // * 0.5 - 1.5 = 2.5. A capsule shorter than its caps gets half = 0 and acts as a sphere.
    const float r = capsule->Radius() * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float half = std::max(capsule->Height() * s[axis] * 0.5f - r, 0.0f);
    glm::vec3 along(0.0f);
    along[axis] = 1.0f;
    along = capsule->WorldRotation() * along * half;
    const glm::vec3 mid = capsule->WorldCenter();
    AddShape(trace, mid - along, mid + along, r, r, true);
  }
}

bool Cloth::ShapeNearSheet() const {
  const float reach = solver_.thickness + kWakeMargin;
  for (const ClothShape& s : shapes_) {
    // The box around the shape's path this step: both ends, now and before.
    glm::vec3 lo = glm::min(glm::min(s.a, s.b), glm::min(s.prevA, s.prevB));
    glm::vec3 hi = glm::max(glm::max(s.a, s.b), glm::max(s.prevA, s.prevB));
    // The larger radius is used for the whole box, so the test may wake the sheet for a shape that
    // only passes close by. It covers the full path, so a fast shape that crosses the sheet within
    // one step is still noticed.
    const float r = std::max(s.ra, s.rb) + reach;
    if (glm::all(glm::lessThanEqual(lo - r, sleepMax_)) &&
        glm::all(glm::greaterThanEqual(hi + r, sleepMin_)))
      return true;
  }
  return false;
}

void Cloth::Step(float dt) {
  if (restLocal_.empty() || dt <= 0.0f) return;
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  // Gathered once a step: gathering moves each collider's path on.
  GatherShapes();
  if (asleep_) {
    // The matrix is compared exactly, so the slightest move of the object wakes the cloth. Traces
    // were moved on above even while asleep, so the waking step sweeps from the last step's place,
    // not from where the collider was when the sheet fell asleep.
    if (toWorld == sleepFrame_ && !ShapeNearSheet()) return;
    asleep_ = false;
    stillSteps_ = 0;
  }
  for (int i : solver_.PinnedIndices())
    solver_.PlacePinned(i, glm::vec3(toWorld * glm::vec4(restLocal_[i], 1.0f)));
  // anchorFrame_ moves on only together with the anchors. If the object moves while shapeStiffness
  // is 0, the mismatch remains and the anchors are remade once the stiffness is raised.
  if (toWorld != anchorFrame_ && solver_.shapeStiffness > 0.0f) {
    for (size_t i = 0; i < restLocal_.size(); ++i)
      scratch_[i] = glm::vec3(toWorld * glm::vec4(restLocal_[i], 1.0f));
    solver_.SetAnchors(scratch_);
    anchorFrame_ = toWorld;
  }
  glm::vec3 gravity(0.0f);
  if (useGravity) {
    const PhysicsWorld* world = Current<PhysicsWorld>::Find();
    gravity = world ? world->gravity : glm::vec3(0, -9.81f, 0);
  }
  solver_.Step(dt, gravity, shapes_);
  stepped_ = true;

  if (solver_.LastStepMotion() >= kSleepMotion) {
    stillSteps_ = 0;
    return;
  }
  if (++stillSteps_ < kStillStepsToSleep) return;
  // ShapeNearSheet() reads this box, so it has to be filled first. If a shape is near, stillSteps_
  // keeps its count, and the sheet can sleep on the first still step after the shape has gone.
  solver_.Bounds(sleepMin_, sleepMax_);
  if (ShapeNearSheet()) return;  // held still against a collider: keep watching it
  asleep_ = true;
  sleepFrame_ = toWorld;
}

void Cloth::WriteMesh() {
  if (!mesh_ || !stepped_) return;
  stepped_ = false;
  const glm::mat4 toLocal = GetTransform().WorldToLocal();
  const std::vector<glm::vec3>& world = solver_.Positions();
  bool moved = false;
  for (size_t i = 0; i < world.size(); ++i) {
    scratch_[i] = glm::vec3(toLocal * glm::vec4(world[i], 1.0f));
    // Compared with what the mesh holds, not with the previous step, so a slow drift adds up until
    // it passes the tolerance and is written. One moved particle is enough to rewrite them all.
    const glm::vec3 d = scratch_[i] - mesh_->positions[i];
    if (glm::dot(d, d) > kMeshTolerance * kMeshTolerance) moved = true;
  }
  if (!moved) return;
  std::copy(scratch_.begin(), scratch_.end(), mesh_->positions.begin());
  mesh_->RecalculateNormals();
  mesh_->MarkChanged();
}

void Cloth::Awake() {
  if (!mesh_) return;
  if (auto* filter = Object().GetComponent<MeshFilter>()) filter->mesh = mesh_;
}

void Cloth::OnEnable() {
  // The object may have been moved while disabled, so the sheet starts again from rest at its
  // present placement.
  ResetToRest();
}

void Cloth::FixedUpdate() {
  if (simulated_) Step(Time::FixedDeltaTime());
}

void Cloth::LateUpdate() {
  if (simulated_) WriteMesh();
}

}  // namespace zen
