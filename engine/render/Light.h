#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

// A directional light shining along its object's forward axis, plus the ambient light of
// the scene. The first active light of the scene lights it; with none, a default sun.
class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.97f, 0.9f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};

  static Light* Main();
  glm::vec3 Direction() const;  // world direction the light travels

  std::string_view TypeName() const override { return "Light"; }
};

}  // namespace zen
