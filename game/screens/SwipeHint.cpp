#include "game/screens/SwipeHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/SwipePath.h"
#include "engine/ui/Image.h"

namespace zentoro {

namespace {

void Place(const zen::ObjectRef& o, glm::vec2 at, float alpha) {
  if (!o) return;
  o->transform.SetLocalPosition(glm::vec3(at, 0.0f));
  if (zen::Image* image = o->GetComponent<zen::Image>()) image->color.a = alpha;
  o->SetActive(alpha > 0.0f);
}

}  // namespace

glm::vec2 SwipeHint::PointAt(float t) const {
  return zen::SwipePath::At(start_, start_ + m_End, m_Bow, std::clamp(t, 0.0f, 1.0f));
}

float SwipeHint::Progress() const {
  const float t = std::clamp(clock_ / std::max(m_TraceSeconds, 1e-3f), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);  // a finger speeds up and slows down again
}

void SwipeHint::Animate(float dt) {
  const float cycle = m_TraceSeconds + m_PauseSeconds;
  clock_ += dt;
  if (clock_ >= cycle) clock_ = std::fmod(clock_, std::max(cycle, 1e-3f));
  const float progress = Progress();
  // The finger comes down at the press, lifts at the release and is gone in the pause.
  const float landing = std::clamp(clock_ / 0.12f, 0.0f, 1.0f);
  const float lifting = std::clamp(1.0f - (clock_ - m_TraceSeconds) / 0.25f, 0.0f, 1.0f);
  const float finger = std::min(landing, lifting);
  Place(m_Finger, PointAt(progress), finger);
  // The trail shows the way the finger went, and fades with it in the pause.
  const float trail = std::clamp(1.0f - (clock_ - m_TraceSeconds) / m_PauseSeconds, 0.0f, 1.0f);
  const size_t dots = m_Trail.size();
  for (size_t i = 0; i < dots; ++i) {
    const float at = static_cast<float>(i + 1) / static_cast<float>(dots + 1);
    Place(m_Trail[i], PointAt(at), at <= progress ? 0.85f * trail : 0.0f);
  }
}

}  // namespace zentoro
