#pragma once
#include <memory>

#include "content/looks/FigureBody.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zen {
class Scene;
class SceneObject;
class Transform;
}  // namespace zen

namespace zentoro {

// How the people on the field look: one vertex-coloured mesh per guard kind and role, made
// from the figure's parts (FigureBody), drawn on a child "FigureLook" with a blob shadow.
class FigureLook {
 public:
  static constexpr int kKinds = FigureBody::kKinds;
  using Role = FigureBody::Role;

  static std::shared_ptr<zen::Mesh> MeshOf(int kind, Role role);
  // The same figure cut more coarsely where its curves are small: its surface strays at most
  // kDistantTolerance metres from the true curves, so that it is drawn in MeshOf's place
  // wherever that is under a pixel (the wall and the keeper as the match's camera sees
  // them, about 90 pixels a metre; MeshOf's own head strays 0.7 pixels there).
  static constexpr float kDistantTolerance = 0.01f;
  static std::shared_ptr<zen::Mesh> DistantMeshOf(int kind, Role role);
  // One shared material: the colours are in the meshes.
  static std::shared_ptr<zen::Material> Skin();

  // The look as a child of `owner` (the figure's own object, which stays free for the
  // colliders, walkers and reactions).
  static zen::SceneObject& Dress(zen::SceneObject& owner, int kind, Role role);
  // A figure to look at and nothing more (no colliders): the shop's cards and the gallery.
  static zen::ObjectRef Build(zen::Scene& scene, zen::Transform* parent, int kind, Role role);
};

}  // namespace zentoro
