#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Text;
}

namespace zentoro {

class ShopController;

// The result screen at the end of a match. Before it shows, it may offer one revive by
// rewarded video (ReviveController). Once shown it credits the coins won, shows the score,
// the coins won and the balance, submits the score and saves the player record. Its
// buttons play again, go back to the menu, share the result and open the shop, whose
// button carries a badge with the number of items the player can now afford.
class GameOverController : public zen::Component {
 public:
  static inline GameOverController* instance = nullptr;

  zen::ObjectRef m_ShopCoinCounter;  // child 2 carries the balance text
  zen::ObjectRef m_ShopMenu;
  zen::ObjectRef m_ShopButton;  // child 4's child 0 is the badge text
  zen::Ref<ShopController> m_ShopController;
  zen::Ref<zen::Text> txt_Score;
  zen::Ref<zen::Text> m_TxtCoins;
  zen::Ref<zen::Text> m_TxtAllCoins;
  zen::ObjectRef gameOverMenu;
  // The result's title ("FULL TIME" for a tournament, "TIME UP" for a time attack) and
  // the mark shown when the score beats the mode's best.
  zen::Ref<zen::Text> m_TitleTxt;
  zen::ObjectRef m_NewBest;

  // The revive offer when one may be made, otherwise the result.
  void ShowMenu();
  void ShowShopButton(int _Count);
  void UpdateCoins();
  void UpdateCoinsForShop();
  // 0: back to the main menu; any other value: play the equipped stadium again.
  void Restart(int _Scene);
  void Share();
  void OpenShop();
  void ButtonClicked(std::string_view _Function);
  void OpenShopInvoked();
  void CloseShop();
  void UpdateSoundMore(bool _On);
  // The result screen shows (the revive offer has been passed).
  bool IsShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "GameOverController"; }
};

}  // namespace zentoro
