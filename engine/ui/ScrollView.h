#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {

// A scrolling list: the view's own UiRect is the viewport, `content` (a child with its
// own UiRect) moves inside it. The content offset is the content's local position.
// Dragging moves the content with the pointer; released with `inertia`, it coasts and
// slows by `decelerationRate` (the fraction of speed left after one second). Clamped
// movement keeps the content covering the viewport (the content's ends stop at the
// viewport's edges) and stops the coasting at an end.
//
// Positions and speeds are reference units. Drags come from the UiEventSystem (or a
// script through BeginDrag/Drag/EndDrag); wheel turns through Scroll.
class ScrollView : public Component {
 public:
  enum class Movement { Unrestricted, Clamped };

  Ref<SceneObject> content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Movement movement = Movement::Clamped;
  float scrollSensitivity = 40.0f;  // reference units per wheel notch

  std::vector<std::function<void()>> onBeginDrag;
  std::vector<std::function<void()>> onEndDrag;
  std::vector<std::function<void(glm::vec2)>> onScroll;        // wheel turns
  std::vector<std::function<void(glm::vec2)>> onValueChanged;  // the offset moved

  void BeginDrag(glm::vec2 pointer);
  void Drag(glm::vec2 pointer);
  void EndDrag(glm::vec2 pointer);
  void Scroll(glm::vec2 delta);
  bool IsDragging() const { return dragging_; }

  glm::vec2 ContentOffset() const;
  void SetContentOffset(glm::vec2 offset);  // clamped as the movement asks
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  // The range of offsets that clamped movement allows, per axis (lo <= hi).
  glm::vec2 MinOffset() const;
  glm::vec2 MaxOffset() const;
  // 0 to 1 along each axis of the allowed range (0 = the first end: left, top).
  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);

  // Advances coasting and drag speed by `dt` seconds (the engine does it every frame
  // with unscaled time).
  void Advance(float dt);

  void LateUpdate() override;
  std::string_view TypeName() const override { return "ScrollView"; }

 private:
  glm::vec2 Clamp(glm::vec2 offset) const;
  void MoveTo(glm::vec2 offset);
  void Range(glm::vec2& lo, glm::vec2& hi) const;

  bool dragging_ = false;
  glm::vec2 dragStartPointer_{0.0f}, dragStartOffset_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 prevOffset_{0.0f};
  bool havePrev_ = false;
};

}  // namespace zen
