#include "content/looks/FigureLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/looks/MeshBuilder.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

// The figure's curves in full: segments round a capsule and its cap rings, a sphere's
// segments and rings.
constexpr int kCapsuleSegments = 10, kCapRings = 3, kSphereSegments = 12, kSphereRings = 8;

// The fewest steps, from `least` up to `most`, that cut an arc of `angle` radians of a
// circle of `radius` into chords straying at most `tolerance` from it (`most` when none do).
int StepsFor(float radius, float angle, float tolerance, int least, int most) {
  for (int n = least; n < most; ++n)
    if (radius * (1.0f - std::cos(angle / (2.0f * n))) <= tolerance) return n;
  return most;
}

// The parts as one mesh. With a `tolerance` each curved part is cut only as finely as keeps
// its surface within that distance of the true curve, at most as finely as in full: the big
// parts (head, chest) keep their triangles, small ones (eyes, collars, ears) shed most.
// A part curves two ways (round its axis and along it), and the chords' shortfalls of the
// two add up between the vertices: each way gets half the tolerance.
std::shared_ptr<zen::Mesh> MeshFromParts(const FigureBody::Figure& figure, float tolerance) {
  static const auto unitBox = zen::MeshFactory::Box({1, 1, 1});
  tolerance *= 0.5f;
  MeshBuilder b;
  for (const FigurePart& p : figure.parts) {
    switch (p.shape) {
      case FigurePart::Shape::Capsule: {
        const float r = p.size.x;
        const int segments = tolerance > 0
                                 ? StepsFor(r, 2 * zen::kPi, tolerance, 6, kCapsuleSegments)
                                 : kCapsuleSegments;
        const int rings =
            tolerance > 0 ? StepsFor(r, zen::kPi / 2, tolerance, 1, kCapRings) : kCapRings;
        b.Add(*zen::MeshFactory::Capsule(r, p.size.y, segments, rings), p.colour, p.centre,
              p.rotation);
        break;
      }
      case FigurePart::Shape::Box:
        b.Add(*unitBox, p.colour, p.centre, p.rotation, p.size);
        break;
      case FigurePart::Shape::Sphere: {
        const float r = std::max({p.size.x, p.size.y, p.size.z});
        const int segments = tolerance > 0
                                 ? StepsFor(r, 2 * zen::kPi, tolerance, 6, kSphereSegments)
                                 : kSphereSegments;
        const int rings =
            tolerance > 0 ? StepsFor(r, zen::kPi, tolerance, 3, kSphereRings) : kSphereRings;
        b.Add(*zen::MeshFactory::Sphere(1.0f, segments, rings), p.colour, p.centre, p.rotation,
              p.size);
        break;
      }
    }
  }
  return b.Done();
}

}  // namespace

std::shared_ptr<zen::Material> FigureLook::Skin() {
  static const auto m = std::make_shared<zen::Material>(glm::vec4(1.0f));
  return m;
}

std::shared_ptr<zen::Mesh> FigureLook::MeshOf(int kind, Role role) {
  static std::array<std::array<std::shared_ptr<zen::Mesh>, 2>, kKinds> meshes;
  kind = std::clamp(kind, 0, kKinds - 1);
  auto& mesh = meshes[kind][role == Role::Keeper ? 1 : 0];
  if (!mesh) mesh = MeshFromParts(FigureBody::Of(kind, role), 0.0f);
  return mesh;
}

std::shared_ptr<zen::Mesh> FigureLook::DistantMeshOf(int kind, Role role) {
  static std::array<std::array<std::shared_ptr<zen::Mesh>, 2>, kKinds> meshes;
  kind = std::clamp(kind, 0, kKinds - 1);
  auto& mesh = meshes[kind][role == Role::Keeper ? 1 : 0];
  if (!mesh) mesh = MeshFromParts(FigureBody::Of(kind, role), kDistantTolerance);
  return mesh;
}

zen::SceneObject& FigureLook::Dress(zen::SceneObject& owner, int kind, Role role) {
  zen::SceneObject& look = owner.GetScene()->CreateObject("FigureLook", &owner.transform);
  auto& filter = look.AddComponent<zen::MeshFilter>(MeshOf(kind, role));
  filter.distant = DistantMeshOf(kind, role);
  filter.distantTolerance = kDistantTolerance;
  auto& r = look.AddComponent<zen::MeshRenderer>(Skin());
  r.castShadowBlob = true;
  r.shadowRadius = role == Role::Keeper ? 0.55f : 0.45f;
  return look;
}

zen::ObjectRef FigureLook::Build(zen::Scene& scene, zen::Transform* parent, int kind, Role role) {
  // The name keeps the kind as given, while the mesh uses the clamped one.
  zen::SceneObject& root = scene.CreateObject(
      std::string(role == Role::Keeper ? "Keeper_" : "Guard_") + std::to_string(kind), parent);
  Dress(root, kind, role);
  return root.Handle();
}

}  // namespace zentoro
