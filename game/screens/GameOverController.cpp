#include "game/screens/GameOverController.h"

namespace zentoro {

// Placeholders until the game-over screen is built.
void GameOverController::ShowMenu() {}
void GameOverController::ShowShopButton(int) {}
void GameOverController::UpdateCoins() {}
void GameOverController::UpdateCoinsForShop() {}

void GameOverController::Awake() {
  instance = this;
}
void GameOverController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zentoro
