#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

class ScrollView;

// Eases a ScrollView's content to an offset: fast at first, slowing into place (a cubic
// ease-out over `duration` seconds of unscaled time). The view's own coasting stops when a
// move starts; a drag of the list stops the move (the finger wins).
class ScrollMover : public Component {
 public:
  float duration = 0.25f;

  // The ScrollView on the same object.
  ScrollView* View() const;
  void MoveTo(glm::vec2 offset);
  // Puts the content there at once.
  void JumpTo(glm::vec2 offset);
  void Stop() { moving_ = false; }
  bool IsMoving() const { return moving_; }
  glm::vec2 Target() const { return to_; }

  void LateUpdate() override;
  std::string_view TypeName() const override { return "ScrollMover"; }

 private:
  bool moving_ = false;
  glm::vec2 from_{0.0f}, to_{0.0f};
  float elapsed_ = 0.0f;
};

}  // namespace zen
