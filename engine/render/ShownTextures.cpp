/*
 * Walks the scene's active objects and reads the pixels of each unpainted texture their enabled
 * mesh renderers and images hold.
 */
#include "engine/render/ShownTextures.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace zen {

void ShownTextures::Paint(const Scene& scene) {
  auto paint = [](const std::shared_ptr<Texture>& t) {
    // Called only for its side effect: the first read runs the painter, so a texture shared by
    // several materials is painted once.
    if (t && !t->IsPainted()) t->Pixels();
  };
  for (const auto& holder : scene.Objects()) {
    const SceneObject& o = *holder;
    if (o.IsRemoved() || !o.ActiveInHierarchy()) continue;
    for (const auto& c : o.Components()) {
      if (!c->Enabled()) continue;
      if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
        // Materials() would give the renderer its own copies; this list already holds them if they
        // were made.
        for (const auto& m : r->SharedMaterials())
          if (m)
            for (const auto& [name, slot] : m->Textures()) paint(slot.texture);
      } else if (const auto* image = dynamic_cast<const Image*>(c.get())) {
        paint(image->sprite);
      }
    }
  }
}

}  // namespace zen
