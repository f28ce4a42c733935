/*
 * Turns a figure's list of parts into one coloured mesh and hangs it on a scene object. Build
 * makes a bare root and passes it to Dress, which adds the drawn child. Dress takes its geometry
 * from MeshOf, which assembles a mesh on first request and keeps it, and its material from Skin,
 * so figures of the same kind and role share both.
 */
#include "content/looks/FigureLook.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/looks/MeshBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

std::shared_ptr<zen::Mesh> MeshFromParts(const FigureBody::Figure& figure) {
  static const auto unitSphere = zen::MeshFactory::Sphere(1.0f, 12, 8);
  static const auto unitBox = zen::MeshFactory::Box({1, 1, 1});
  MeshBuilder b;
  for (const FigurePart& p : figure.parts) {
    switch (p.shape) {
      case FigurePart::Shape::Capsule:
        // A capsule is generated at its real size because stretching a unit one would distort its
        // round caps. Boxes and spheres reuse unit meshes scaled by the part's size.
        b.Add(*zen::MeshFactory::Capsule(p.size.x, p.size.y, 10, 3), p.colour, p.centre,
              p.rotation);
        break;
      case FigurePart::Shape::Box:
        b.Add(*unitBox, p.colour, p.centre, p.rotation, p.size);
        break;
      case FigurePart::Shape::Sphere:
        b.Add(*unitSphere, p.colour, p.centre, p.rotation, p.size);
        break;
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
  // Clamping comes before the lookup, so kind 9 uses slot 7 instead of indexing past the array.
  kind = std::clamp(kind, 0, kKinds - 1);
  auto& mesh = meshes[kind][role == Role::Keeper ? 1 : 0];
  if (!mesh) mesh = MeshFromParts(FigureBody::Of(kind, role));
  return mesh;
}

zen::SceneObject& FigureLook::Dress(zen::SceneObject& owner, int kind, Role role) {
  zen::SceneObject& look = owner.GetScene()->CreateObject("FigureLook", &owner.transform);
  look.AddComponent<zen::MeshFilter>(MeshOf(kind, role));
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
