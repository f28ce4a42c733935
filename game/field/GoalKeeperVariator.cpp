#include "game/field/GoalKeeperVariator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"

namespace zentoro {

void GoalKeeperVariator::Start() {
  UpdateGoalKeeper();
}

void GoalKeeperVariator::UpdateGoalKeeper() {
  int k = InventoryController::GetCurrentItem(ShopProdType::Obstacle);
  const int count = static_cast<int>(m_GoalKeepers.size());
  if (k < 0 || k >= count || !m_GoalKeepers[k]) {
    // No wall-player item in use, or a level without that model: the first keeper stands in
    // rather than an empty goal.
    zen::Log::Line("GoalKeeperVariator: no goalkeeper model for wall-player item " +
                   std::to_string(k) + "; showing the first");
    k = 0;
  }
  if (k < count) zen::SetActive(m_GoalKeepers[k], true);
}

}  // namespace zentoro
