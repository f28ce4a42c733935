/*
 * Picks the light the scene is lit by: the first object in scene order that is active, not pending
 * removal and carries an enabled Light, or null when no object qualifies.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/CachedLookup.h"
#include "engine/scene/Scene.h"

namespace zen {

Light* Light::Main() {
  static CachedLookup<Light> main;  // searched again only after the scene changed
  return main.Get([](const Scene& scene) -> Light* {
    for (const auto& o : scene.Objects()) {
      if (o->IsPendingRemoval() || !o->ActiveInHierarchy()) continue;
      if (Light* l = o->GetComponent<Light>(); l && l->Enabled()) return l;
    }
    return nullptr;
  });
}

glm::vec3 Light::Direction() const {
  return GetTransform().Forward();
}

}  // namespace zen
