/*
 * Picks the scene's main camera and converts between world space, screen pixels and GL clip space.
 * Picking and drawing share the vertical field of view and Aspect, so a change to either formula
 * must be made in both.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CachedLookup.h"
#include "engine/scene/Scene.h"

namespace zen {

Camera* Camera::Main() {
  // Asked several times a frame; the scene is searched again only after it changed.
  static CachedLookup<Camera> main;
  return main.Get([](const Scene& scene) -> Camera* {
    for (const auto& o : scene.Objects()) {
      if (o->IsRemoved() || !o->CompareTag(tags::MainCamera) || !o->ActiveInHierarchy()) continue;
      // A disabled camera does not end the search; the next tagged object is tried.
      if (auto* cam = o->GetComponent<Camera>(); cam && cam->Enabled()) return cam;
    }
    return nullptr;
  });
}

float Camera::Aspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
  float ndcX = 2.0f * screenPoint.x / static_cast<float>(Screen::Width()) - 1.0f;
  float ndcY = 2.0f * screenPoint.y / static_cast<float>(Screen::Height()) - 1.0f;
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // At depth 1 the view's half height is t: for 60 degrees about 0.577, so the top edge (ndcY 1)
  // gives y = 0.577.
  glm::vec3 local(ndcX * t * Aspect(), ndcY * t, 1.0f);
  Ray ray;
  ray.origin = GetTransform().Position();
  ray.direction = glm::normalize(GetTransform().Rotation() * local);
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 local = glm::inverse(GetTransform().Rotation()) * (world - GetTransform().Position());
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Keeps the divisions below from hitting zero for a point level with the camera.
  if (std::fabs(local.z) < 1e-6f) local.z = 1e-6f;
  // Behind the camera z is negative, which mirrors x and y, so callers must check the returned z.
  float ndcX = local.x / (local.z * t * Aspect());
  float ndcY = local.y / (local.z * t);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), local.z};
}

glm::mat4 Camera::ViewMatrix() const {
  // World to camera space with x right, y up and the view along -z, as GL expects: the
  // camera's forward (+z) is flipped.
  glm::mat4 toCamera = glm::inverse(GetTransform().LocalToWorld());
  glm::mat4 flip(1.0f);
  flip[2][2] = -1.0f;
  return flip * toCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
  float f = 1.0f / std::tan(glm::radians(fieldOfView) * 0.5f);
  glm::mat4 p(0.0f);
  p[0][0] = f / Aspect();
  p[1][1] = f;
  p[2][2] = (farClip + nearClip) / (nearClip - farClip);
  // Makes clip w the view depth, which DrawList's PixelsPerUnit and ScreenBoxOf rely on.
  p[2][3] = -1.0f;
  // With the [2][2] term, this puts nearClip at depth -1 and farClip at 1 after the divide by w.
  p[3][2] = 2.0f * farClip * nearClip / (nearClip - farClip);
  return p;
}

}  // namespace zen
