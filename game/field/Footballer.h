#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// A wall player: walks side to side around where it started, and stands still while its
// model is tilted (knocked back by the ball).
class Footballer : public zen::Component {
 public:
  float moveRange = 2.0f;
  float moveSpeed = 1.0f;
  bool bChangeSide = false;
  zen::ObjectRef m_Child;
  glm::vec3 startPos{0.0f};

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return "Footballer"; }
};

}  // namespace zentoro
