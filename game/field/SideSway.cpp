/*
 * Moves a transform along world x and flips the caller's direction flag at a limit; that flag
 * carries the walk's direction between steps.
 */
#include "game/field/SideSway.h"

#include "engine/core/Transform.h"

namespace zentoro {

void SideSway::Step(zen::Transform& transform, float originX, glm::vec2 range, float speed,
                    float dt, bool& towardsMinus) {
  glm::vec3 p = transform.Position();
  const float step = speed * dt;
  if (towardsMinus) {
    p.x -= step;
    transform.SetPosition(p);
    if (p.x <= originX + range.x) towardsMinus = false;
  } else {
    p.x += step;
    transform.SetPosition(p);
    if (p.x >= originX + range.y) towardsMinus = true;
  }
}

}  // namespace zentoro
