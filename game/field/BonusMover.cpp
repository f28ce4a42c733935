/*
 * Draws whether a bonus target sways, and passes each moving frame to SideSway with x = 0 as the
 * middle.
 */
#include "game/field/BonusMover.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/field/SideSway.h"

namespace zentoro {

void BonusMover::Start() {
  const glm::vec3 p = GetTransform().Position();
  startPos = glm::vec3(0.0f, p.y, p.z);
  Reactivate();
}

void BonusMover::Reactivate() {
  const int r = zen::Random::Range(0, 100);
  bCanMove = r >= 21 && r <= 29;
}

void BonusMover::Update() {
  // bNotMove holds the target still whatever the draw says.
  if (bNotMove || !bCanMove) return;
  SideSway::Step(GetTransform(), startPos.x, moveRange, moveSpeed, zen::Time::DeltaTime(),
                 bChangeSide);
}

}  // namespace zentoro
