#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zen {

// Root of a user interface. UI objects below it are placed in reference units of a
// 640 by 960 screen: an object's local position is its offset from its parent (from the
// anchor point of the parent's rect, by default its centre), x right, y up, the origin at
// the canvas centre.
//
// Scaling fits the reference screen into the device screen: one reference unit is
// Scale() = min(width / 640, height / 960) device pixels, so the whole reference screen
// is always visible and never distorted. On a screen of another shape the canvas is
// larger than 640 by 960 in one direction (Size()); objects anchored to an edge follow
// that edge, centred ones stay centred.
//
// Canvases draw in ascending `sortOrder` (equal orders in creation order), each after the
// 3D scene; within a canvas children draw after (above) their parents, later siblings
// above earlier ones.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{640.0f, 960.0f};
  int sortOrder = 0;

  // Device pixels per reference unit for the current screen.
  float Scale() const;
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference);
  // The canvas size in reference units.
  glm::vec2 Size() const;
  // Reference units (centre origin, y up) to device pixels (origin bottom-left) and back.
  glm::vec2 ReferenceToScreen(glm::vec2 reference) const;
  glm::vec2 ScreenToReference(glm::vec2 screen) const;

  std::string_view TypeName() const override { return "Canvas"; }
};

}  // namespace zen
