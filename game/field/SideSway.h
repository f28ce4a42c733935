#pragma once
#include <glm/glm.hpp>

namespace zen {
class Transform;
}

namespace zentoro {

// One step of a walk along the world x axis between two limits: the goalkeeper's and the
// bonus targets' sway. Moves by `speed` × `dt` towards −x while `towardsMinus` is set, else
// towards +x, and turns once the new x has reached `originX` + `range.x` (going −x) or
// `originX` + `range.y` (going +x); it may pass a limit by one step before it turns.
class SideSway {
 public:
  static void Step(zen::Transform& transform, float originX, glm::vec2 range, float speed, float dt,
                   bool& towardsMinus);
};

}  // namespace zentoro
