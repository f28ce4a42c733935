#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zentoro {

// Keeps its object at one world position, whatever its parent does (a marker that must not
// travel with the camera it hangs on).
class GuiTextStatic : public zen::Component {
 public:
  glm::vec3 startPos{0.0f};

  void Awake() override;
  void Update() override;
  void SetPosition(const glm::vec3& pos);
  void SetLocalPosition(const glm::vec3& localPos);
  std::string_view TypeName() const override { return "GuiTextStatic"; }
};

}  // namespace zentoro
