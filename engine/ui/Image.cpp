/*
 * Makes an unlit, transparent material when none is set and keeps it for later calls.
 */
#include "engine/ui/Image.h"

namespace zen {

Material& Image::GetMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
    material->unlit = true;
    material->transparent = true;
  }
  return *material;
}

}  // namespace zen
