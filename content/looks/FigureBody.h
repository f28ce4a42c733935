#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zentoro {

// One piece of a figure: a capsule, box or sphere in the figure's own frame (standing on its
// origin, facing +z), with its colour. A solid piece is also a collider: the figure's look
// and what stops the ball come from the same list, so they cannot drift apart.
struct FigurePart {
  enum class Shape { Capsule, Box, Sphere };
  Shape shape = Shape::Box;
  glm::vec3 centre{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Capsule: (radius, height end to end, -), along its y axis. Box: the full size. Sphere:
  // its three radii (an ellipsoid when they differ; a solid sphere is round).
  glm::vec3 size{1.0f};
  glm::vec4 colour{1.0f};
  bool solid = false;
};

// The people on the field, part by part: the wall players of each guard kind (in the order of
// the guard list: default, alien, body builder, the striped hive guard, disco, devil, suit guy,
// bikini girl) and the goalkeeper that goes with each kind. A wall player stands with its
// hands crossed in front; a keeper spreads his arms up, gloves on his hands.
class FigureBody {
 public:
  static constexpr int kKinds = 8;
  enum class Role { Wall, Keeper };

  struct Figure {
    std::vector<FigurePart> parts;
    glm::vec3 rightHand{0.0f};  // centre of the hand on the +x side
    float handRadius = 0.0f;
  };

  // Kind `kind` (clamped to the list) in `role`; built once, then shared.
  static const Figure& Of(int kind, Role role);

  // A rotation that turns the y axis onto `direction`.
  static glm::quat AlongY(const glm::vec3& direction);
};

}  // namespace zentoro
