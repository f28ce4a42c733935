#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zen {
class SceneObject;
}

namespace zentoro {

// Low-poly people: the wall players of each guard kind (in the order of the guard list:
// default, alien, body builder, Kovan, disco, devil, suit guy, bikini girl) and the
// goalkeepers. A figure stands on its object's origin and faces +z; its look is a child
// ("FigureLook") that the hit reaction tips, with a blob shadow.
class FigureLook {
 public:
  static constexpr int kKinds = 8;

  // The figure's look as a child of `guard`; the guard's Animator (if any) moves it.
  static void DressGuard(zen::SceneObject& guard, int kind);
  static void DressKeeper(zen::SceneObject& keeper, int kind = 0);

  static std::shared_ptr<zen::Mesh> GuardMesh(int kind);
  static std::shared_ptr<zen::Mesh> KeeperMesh(int kind);
  // One shared material: the colours are in the meshes.
  static std::shared_ptr<zen::Material> Skin();
};

}  // namespace zentoro
