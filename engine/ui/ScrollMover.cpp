/*
 * Moves the ScrollView on the same object over several frames: MoveTo records start and target,
 * then LateUpdate writes an eased offset until time runs out or a drag begins.
 */
#include "engine/ui/ScrollMover.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollView.h"

namespace zen {

ScrollView* ScrollMover::View() const {
  return Object().GetComponent<ScrollView>();
}

// Called during a move, it starts again from the present offset with the full duration.
void ScrollMover::MoveTo(glm::vec2 offset) {
  ScrollView* view = View();
  if (!view) return;
  view->StopMovement();
  from_ = view->ContentOffset();
  to_ = offset;
  elapsed_ = 0.0f;
  moving_ = true;
}

void ScrollMover::JumpTo(glm::vec2 offset) {
  moving_ = false;
  to_ = offset;
  if (ScrollView* view = View()) {
    view->StopMovement();
    view->SetContentOffset(offset);
  }
}

void ScrollMover::LateUpdate() {
  if (!moving_) return;
  ScrollView* view = View();
  if (!view || view->IsDragging()) {
    moving_ = false;
    return;
  }
  elapsed_ += Time::UnscaledDeltaTime();
  float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  // Halfway in time, t = 0.5 gives 1 - 0.125 = 0.875 of the distance.
  float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  view->StopMovement();
  view->SetContentOffset(from_ + (to_ - from_) * eased);
  if (t >= 1.0f) moving_ = false;
}

}  // namespace zen
