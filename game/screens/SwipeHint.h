#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// One hint of the tutorial: a finger that traces the swipe to try, over and over, leaving a
// dotted trail behind it, with the hint's line of text. The path starts where the ball lies
// on the screen (SetStart) and is laid out in the canvas's reference units, as the ball
// reads a swipe: the release lies `m_End` from the press, and the finger bows out by `m_Bow`
// at the middle and comes back. Its owner moves it on (Animate) once a frame.
class SwipeHint : public zen::Component {
 public:
  glm::vec2 m_End{0.0f, 300.0f};  // the release from the press, x right, y up
  float m_Bow = 0.0f;             // + = right
  // One trace takes longer than the swipe itself, so that the eye can follow it.
  float m_TraceSeconds = 1.1f;
  float m_PauseSeconds = 0.6f;  // the finger lifts and the trail fades before the next trace
  zen::ObjectRef m_Finger;      // its box's pivot is the fingertip
  std::vector<zen::ObjectRef> m_Trail;  // dots along the path, press to release

  // The press point, reference units from the canvas centre.
  void SetStart(glm::vec2 reference) { start_ = reference; }
  glm::vec2 StartPoint() const { return start_; }
  // The trace again from the press.
  void Restart() { clock_ = 0.0f; }
  void Animate(float dt);

  // The point of the path a share `t` (0 to 1) of the way along it.
  glm::vec2 PointAt(float t) const;
  // How far along its path the finger is now, 0 to 1.
  float Progress() const;

  std::string_view TypeName() const override { return "SwipeHint"; }

 private:
  glm::vec2 start_{0.0f};
  float clock_ = 0.0f;
};

}  // namespace zentoro
