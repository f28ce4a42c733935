#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zentoro {

// Sways a bonus target from side to side in front of the goal, on the shots whose draw says
// so. Its limits are measured from world x = 0, wherever the target was placed.
class BonusMover : public zen::Component {
 public:
  glm::vec2 moveRange{-2.0f, 2.0f};
  float moveSpeed = 1.0f;
  bool bNotMove = false;
  bool bChangeSide = false;
  bool bCanMove = false;
  glm::vec3 startPos{0.0f};

  void Start() override;
  void Update() override;
  // Draws anew whether the target moves: 9 chances in 100.
  void Reactivate();
  std::string_view TypeName() const override { return "BonusMover"; }
};

}  // namespace zentoro
