#include "game/field/BonusMover.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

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
  if (bNotMove || !bCanMove) return;
  zen::Transform& t = GetTransform();
  glm::vec3 p = t.Position();
  const float step = moveSpeed * zen::Time::DeltaTime();
  if (bChangeSide) {
    p.x -= step;
    t.SetPosition(p);
    if (p.x <= startPos.x + moveRange.x) bChangeSide = false;
  } else {
    p.x += step;
    t.SetPosition(p);
    if (p.x >= startPos.x + moveRange.y) bChangeSide = true;
  }
}

}  // namespace zentoro
