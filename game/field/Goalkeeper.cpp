#include "game/field/Goalkeeper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/match/GameProps.h"

namespace zentoro {

void Goalkeeper::Start() {
  startPos = GetTransform().Position();
}

void Goalkeeper::Update() {
  if (GameProps::m_IsPaused) return;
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
