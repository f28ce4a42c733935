#include "content/match/FieldFigures.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"

namespace zentoro {

void FieldFigures::BuildGuard(zen::SceneObject& figure) {
  figure.SetTag("FootballUnit");
  auto& body = figure.AddComponent<zen::CapsuleCollider>();
  body.SetRadius(kGuardRadius);
  body.SetHeight(kGuardHeight);
  body.center = glm::vec3(0.0f, kGuardHeight / 2.0f, 0.0f);
  body.restitution = 0.3f;
  figure.AddComponent<zen::Animator>();
}

void FieldFigures::BuildKeeper(zen::SceneObject& keeper) {
  keeper.SetTag("Goalkeeper");
  auto& body = keeper.AddComponent<zen::CapsuleCollider>();
  body.SetRadius(kKeeperRadius);
  body.SetHeight(kKeeperHeight);
  body.center = glm::vec3(0.0f, kKeeperHeight / 2.0f, 0.0f);
  body.restitution = 0.3f;
}

glm::quat FieldFigures::LookRotation(const glm::vec3& direction) {
  const glm::vec3 d = glm::normalize(direction);
  const float yaw = std::atan2(d.x, d.z);
  const float pitch = std::asin(-d.y);
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

}  // namespace zentoro
