/*
 * Turns its object about its own axes in each physics step while the switch is on, and publishes
 * the latest instance so that the switch can be reached from elsewhere.
 */
#include "game/effects/RandomRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace zentoro {

void RandomRotator::Awake() {
  m_Instance = this;
}

void RandomRotator::OnDestroy() {
  // A newer instance may already hold the pointer, and then it must stay.
  if (m_Instance == this) m_Instance = nullptr;
}

void RandomRotator::FixedUpdate() {
  if (!m_RotationIsEnabled) return;
  const float angle = m_Speed * static_cast<float>(zen::Time::Now());
  GetTransform().Rotate(glm::vec3(angle), zen::Space::Self);
}

}  // namespace zentoro
