#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Text;
}

namespace zentoro {

// The result screen at the end of a match: it credits the coins won, shows the score, the
// coins won and the balance, submits the score and saves the player record. Its buttons
// play again or go back to the main menu. Before it, a revive by rewarded video may be
// offered once; the result may come with an interstitial ad.
class GameOverController : public zen::Component {
 public:
  static inline GameOverController* instance = nullptr;

  zen::ObjectRef m_ShopCoinCounter;  // child 2 carries the balance text (with the shop)
  zen::ObjectRef m_ShopMenu;
  zen::ObjectRef m_ShopButton;  // child 4's child 0 is the badge text (with the shop)
  zen::Ref<zen::Text> txt_Score;
  zen::Ref<zen::Text> m_TxtCoins;
  zen::Ref<zen::Text> m_TxtAllCoins;
  zen::ObjectRef gameOverMenu;

  void ShowMenu();
  void ShowShopButton(int _Count);
  void UpdateCoins();
  void UpdateCoinsForShop();
  // 0: back to the main menu; any other value: play the equipped stadium again.
  void Restart(int _Scene);
  // The share button: the store page on the social network.
  void Share();
  // Moves the shop's section buttons clear of a banner (true) or back (false).
  void UpdateSoundMore(bool _On);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "GameOverController"; }
};

}  // namespace zentoro
