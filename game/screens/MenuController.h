#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace zen {
class Button;
class Text;
class WebRequest;
}  // namespace zen

namespace zentoro {

class ShopController;

// The main menu: makes sure the process-wide service controllers exist, restores the sound
// switch, shows the coins and best scores, moves its layout clear of a banner and a notch,
// and shows the house ad once per process. Its buttons start a match in the chosen mode in
// the equipped stadium, open and close the shop, switch the sound, open the achievements,
// leaderboards and more games; a rewarded video for coins is offered beside them (the
// scene's RewardedVideoOffer). It also holds the update check. Every button action runs
// once the click has sounded.
class MenuController : public zen::Component {
 public:
  static inline MenuController* instance = nullptr;
  // The house ad has been shown in this process.
  static inline bool s_crossPromoDisplayed = false;
  // The update check has been started in this process (the first menu starts it).
  static inline bool s_updateCheckStarted = false;
  // Coins a rewarded video watched from the menu grants.
  static constexpr int kVideoCoins = 10;

  zen::ObjectRef m_Menu;
  zen::ObjectRef m_ShopMenu;
  zen::ObjectRef m_UpdateMenu;
  zen::ObjectRef m_LoadingMenu;
  std::vector<zen::ObjectRef> m_SoundMore;  // bottom buttons lifted while a banner shows
  zen::ObjectRef m_SoundOn;
  zen::ObjectRef m_SoundOff;
  zen::Ref<zen::Text> m_CoinsTxt;
  // The best scores of the two scored modes.
  zen::Ref<zen::Text> m_TourBestTxt;
  zen::Ref<zen::Text> m_TimeBestTxt;
  // The five process-wide services, made from these when no object has their tag.
  zen::TemplateRef m_USocial;
  zen::TemplateRef m_FBController;
  zen::TemplateRef m_AdsController;
  zen::TemplateRef m_GSController;
  zen::TemplateRef m_SoundController;
  zen::Ref<ShopController> m_ShopController;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Button actions.
  void Practice();
  void Tournament();
  void TimeAttack();
  void HowTo();
  void SoundUpdate();
  void OpenShop();
  void CloseShop();
  void BackToMenu();
  void ShowAchievements();
  void ShowLeaderboards();
  void ShowMore();
  void PlayButtonClick();
  void CloseUpdateMenu();
  // The update panel's way to the game's store page.
  void OpenStore();

  // Their delayed targets.
  void Practice_Invoke();
  void Tournament_Invoke();
  void TimeAttack_Invoke();
  void HowTo_Invoke();
  void SoundUpdate_Invoke();
  void OpenShop_Invoke();
  void CloseShop_Invoke();

  void ButtonClicked(std::string_view _Function);
  void ChangeSound(bool _Option);
  // The coin balance in the menu, or on the game-over screen and its shop in a match
  // scene. Works with no menu alive.
  static void UpdateCoins();
  // Lifts (true) or lowers the bottom buttons by a banner's height: the menu's own and its
  // shop's in the main menu, the game-over shop's in a match scene. Keeps no state.
  static void UpdateSoundMore(bool _On);
  // The reward of a rewarded video watched from the menu (the control of the video reward
  // popup of the menu's RewardedVideoOffer): 10 coins, saved.
  void AddCoinsFromADS();
  void ShowUpdateMenu(bool _Option);
  void HideLoadingMenu(bool _Option);
  void ShowCrossPromo();
  void ShowBestScores();
  zen::Sequence StartLevel();
  zen::Sequence checkInternetConnection();
  zen::Sequence checkForUpdate();

  // Reads a version page's body: the whole text (blanks around it aside) as a decimal
  // number, or false.
  static bool ParseVersion(const std::string& body, float& version);

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "MenuController"; }

 private:
  std::shared_ptr<zen::WebRequest> request_;
};

}  // namespace zentoro
