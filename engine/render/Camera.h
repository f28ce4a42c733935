#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace zen {

// A perspective camera looking along its object's forward (+z) axis, with +y up. The main
// camera is the first active camera whose object is tagged "MainCamera".
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  glm::vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};

  static Camera* Main();

  // Ray from the camera through a screen point (device pixels, origin bottom-left).
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  // Screen point (device pixels, origin bottom-left) of a world point; z is the depth in
  // front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  float Aspect() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  std::string_view TypeName() const override { return "Camera"; }
};

}  // namespace zen
