/*
 * Walks a player back and forth each frame, turning when its distance from the start position
 * reaches the range. The walk stops while the match is paused or the model is tilted.
 */
#include "game/field/Footballer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/match/GameProps.h"

namespace zentoro {

void Footballer::Start() {
  startPos = GetTransform().Position();
}

void Footballer::Update() {
  if (GameProps::m_IsPaused) return;
  if (m_Child && m_Child->transform.EulerAngles().x > 0.1f) return;
  zen::Transform& t = GetTransform();
  const glm::vec3 r = t.Right();
  const float dt = zen::Time::DeltaTime();
  // Translations are read in the player's own axes, as the walk has always done.
  if (bChangeSide) {
    t.Translate(r * moveSpeed * dt, zen::Space::Self);
    const float d = glm::distance(startPos, t.Position());
    // The excess is handed back: at d = 2.1 with a range of 2, the correction is 0.1 long.
    if (d >= moveRange) {
      bChangeSide = false;
      t.Translate(-r * (d - moveRange), zen::Space::Self);
    }
  } else {
    t.Translate(-r * moveSpeed * dt, zen::Space::Self);
    const float d = glm::distance(startPos, t.Position());
    if (d >= moveRange) {
      bChangeSide = true;
      t.Translate(r * (d - moveRange), zen::Space::Self);
    }
  }
}

}  // namespace zentoro
