#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace zentoro {

// The game-over screen. For now it carries only what the match core calls; the screen
// itself (revive offer, result, shop button) is built later.
class GameOverController : public zen::Component {
 public:
  static inline GameOverController* instance = nullptr;

  void ShowMenu();
  void ShowShopButton(int _Count);
  void UpdateCoins();
  void UpdateCoinsForShop();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "GameOverController"; }
};

}  // namespace zentoro
