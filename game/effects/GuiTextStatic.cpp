/*
 * Holds a world position in startPos and writes it back to the transform on each Update. Both
 * setters therefore change startPos as well, or the next frame would undo the move.
 */
#include "game/effects/GuiTextStatic.h"

#include "engine/core/SceneObject.h"

namespace zentoro {

void GuiTextStatic::Awake() {
  startPos = GetTransform().Position();
}

void GuiTextStatic::Update() {
  GetTransform().SetPosition(startPos);
}

void GuiTextStatic::SetPosition(const glm::vec3& pos) {
  startPos = pos;
  GetTransform().SetPosition(pos);
}

void GuiTextStatic::SetLocalPosition(const glm::vec3& localPos) {
  GetTransform().SetLocalPosition(localPos);
  // Read back as a world position after the local move, because Update restores world coordinates.
  startPos = GetTransform().Position();
}

}  // namespace zentoro
