/*
 * Gives a ball its mesh and material from two parallel lists at start, and turns shop previews
 * every frame. For the match ball the index comes from the equipped item, and its body is shaped
 * before the match logic hands its colliders to the net.
 */
#include "game/field/BallVariator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameLogic.h"

namespace zentoro {

void BallVariator::Start() {
  if (m_VariatorType == VariatorType::Game) {
    m_ID = InventoryController::GetCurrentItem(ShopProdType::Ball);
    // Shaping goes by the raw item number, so it comes before the fallback below can turn that
    // number into 0.
    ShapeTheMatchBall();
    if (GameLogic::instance) GameLogic::instance->SetNetCollidders(Object());
  }
  // The shorter list sets the limit: with 5 meshes and 4 materials, index 4 falls back to 0.
  const int count = static_cast<int>(std::min(m_BallMeshes.size(), m_Materials.size()));
  if (m_ID < 0 || m_ID >= count) {
    zen::Log::Line("BallVariator: no look for ball item " + std::to_string(m_ID) +
                   "; the first ball is shown");
    m_ID = 0;
  }
  if (count > 0) {
    if (m_MeshFilter) m_MeshFilter->mesh = m_BallMeshes[m_ID];
    if (m_MeshRenderer) m_MeshRenderer->SetSharedMaterial(m_Materials[m_ID]);
  }
  if (m_VariatorType == VariatorType::Shop) {
    // The field is both limit and result: a y of 30 becomes a speed between -30 and 30.
    m_Rotation.x = zen::Random::Range(-m_Rotation.x, m_Rotation.x);
    m_Rotation.y = zen::Random::Range(-m_Rotation.y, m_Rotation.y);
    m_Rotation.z = zen::Random::Range(-m_Rotation.z, m_Rotation.z);
  }
}

void BallVariator::ShapeTheMatchBall() {
  auto* sphere = Object().GetComponent<zen::SphereCollider>();
  zen::Transform* look = m_MeshFilter ? &m_MeshFilter->GetTransform() : nullptr;
  switch (m_ID) {
    case kEggItem: {
      if (sphere) sphere->SetEnabled(false);
      if (auto* capsule = Object().GetComponent<zen::CapsuleCollider>()) capsule->SetEnabled(true);
      zen::Transform* first = GetTransform().GetChild(0);
      if (zen::Transform* inner = first ? first->GetChild(0) : nullptr) {
        glm::vec3 p = inner->LocalPosition();
        inner->SetLocalPosition({p.x, -0.356f, p.z});
      }
      break;
    }
    case kThirdItem:
      // This divides whatever radius is set, so it may run only once per ball.
      if (sphere) sphere->SetRadius(sphere->Radius() / 3.0f);
      if (look) look->SetLocalScale(look->LocalScale() / 3.0f);
      break;
    case kHalfItem:
      if (sphere) sphere->SetRadius(sphere->Radius() * 0.5f);
      if (look) look->SetLocalScale(look->LocalScale() / 2.0f);
      break;
    default:
      break;
  }
}

void BallVariator::Update() {
  if (m_VariatorType != VariatorType::Shop) return;
  GetTransform().Rotate(m_Rotation * zen::Time::DeltaTime(), zen::Space::Self);
}

}  // namespace zentoro
