/*
 * Hands the price lists to InventoryController and then has it load, unless its loaded flag is
 * already set.
 */
#include "game/economy/ProductPrices.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"

namespace zentoro {

ProductPrices::ProductPrices(std::vector<int> ballsPrice, std::vector<int> stadiumsPrice,
                             std::vector<int> obstaclesPrices)
    : m_BallsPrice(std::move(ballsPrice)),
      m_StadiumsPrice(std::move(stadiumsPrice)),
      m_ObstaclesPrices(std::move(obstaclesPrices)) {}

void ProductPrices::Awake() {
  if (!InventoryController::m_IsInventoryLoaded) {
    InventoryController::SetPrices(m_BallsPrice, m_StadiumsPrice, m_ObstaclesPrices);
    InventoryController::Load();
  }
  // Outside the condition, so the object goes even when the inventory was loaded earlier.
  if (zen::Scene* scene = Object().GetScene()) scene->Destroy(&Object());
}

}  // namespace zentoro
