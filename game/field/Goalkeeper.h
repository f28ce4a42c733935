#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zentoro {

// The goalkeeper: walks side to side along the world x axis between two limits measured
// from where it started.
class Goalkeeper : public zen::Component {
 public:
  glm::vec2 moveRange{-2.0f, 2.0f};
  float moveSpeed = 1.0f;
  bool bChangeSide = false;
  glm::vec3 startPos{0.0f};

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return "Goalkeeper"; }
};

}  // namespace zentoro
