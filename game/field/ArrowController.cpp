/*
 * Aims an arrow with the pointer: each frame casts a ray from it, and the surface point it hits
 * drives the rest. A press records that point and the new arrow's heading, which later frames use
 * as the fixed base for turning it. A release, or the end of the controller, destroys the arrow.
 */
#include "game/field/ArrowController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace zentoro {

float ArrowController::FollowAngle(const glm::vec3& forward, const glm::vec3& hit) const {
  const glm::vec3 control = forward * 5.0f;
  const glm::vec2 a(control.x - firsHitPoint.x, control.z - firsHitPoint.z);
  const glm::vec2 b(hit.x - firsHitPoint.x, hit.z - firsHitPoint.z);
  float angle = 0.0f;
  // Both directions lie flat in x and z; a zero length leaves the angle at 0 instead of dividing
  // by zero.
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths > 0.0f)
    angle = glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
  // acos gives only 0 to 180 degrees, so the cross product picks the side: with startAngle 10, an
  // angle of 90 becomes 280 when c is positive, else 100.
  const float c = a.x * b.y - a.y * b.x;
  return c > 0.0f ? 360.0f - angle + startAngle : angle + startAngle;
}

void ArrowController::Update() {
  zen::Camera* camera = zen::Camera::Main();
  if (!camera) return;
  zen::RaycastHit hit;
  if (!zen::Current<zen::PhysicsWorld>::Get().Raycast(
          camera->ScreenPointToRay(zen::Input::MousePosition()), 500.0f, hit))
    return;  // over nothing: a release here is not seen
  zen::Scene& scene = zen::Scene::Active();
  if (zen::Input::GetMouseButtonDown(0) && arrow) {
    // A release off any surface leaves the old arrow standing until this press.
    RemoveArrow();
    firsHitPoint = hit.point;
    arrowInst = scene.SpawnAt(*arrow, hit.point);
    startAngle = arrowInst->transform.EulerAngles().y;
  }
  if (arrowInst && hit.point != firsHitPoint) {
    zen::Transform& t = arrowInst->transform;
    controlPoint = t.Forward() * 5.0f;
    const glm::vec3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, FollowAngle(t.Forward(), hit.point), e.z});
  }
  if (zen::Input::GetMouseButtonUp(0)) RemoveArrow();
}

void ArrowController::RemoveArrow() {
  if (arrowInst) zen::Scene::Active().Destroy(arrowInst.Get());
  arrowInst.Reset();
}

void ArrowController::OnDisable() {
  RemoveArrow();
}

void ArrowController::OnDestroy() {
  RemoveArrow();
}

}  // namespace zentoro
