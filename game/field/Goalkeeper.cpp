/*
 * Keeps the goalkeeper's start position and walking direction, and lets SideSway move it each
 * frame unless the match is paused.
 */
#include "game/field/Goalkeeper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/field/SideSway.h"
#include "game/match/GameProps.h"

namespace zentoro {

void Goalkeeper::Start() {
  startPos = GetTransform().Position();
}

void Goalkeeper::Update() {
  if (GameProps::m_IsPaused) return;
  SideSway::Step(GetTransform(), startPos.x, moveRange, moveSpeed, zen::Time::DeltaTime(),
                 bChangeSide);
}

}  // namespace zentoro
