#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace zentoro {

// The tutorial's aim arrow: a press on any surface shows an arrow there, which turns to
// follow the finger while it is held and is removed on release.
class ArrowController : public zen::Component {
 public:
  zen::TemplateRef arrow;
  zen::ObjectRef arrowInst;
  glm::vec3 firsHitPoint{0.0f};
  glm::vec3 controlPoint{0.0f};
  float startAngle = 0.0f;

  void Update() override;
  // An arrow does not outlive the controller that shows it.
  void OnDisable() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "ArrowController"; }

  // The arrow's turn for a finger at `hit`: its Euler y angle in degrees, from the arrow's
  // forward direction now.
  float FollowAngle(const glm::vec3& forward, const glm::vec3& hit) const;

 private:
  void RemoveArrow();
};

}  // namespace zentoro
