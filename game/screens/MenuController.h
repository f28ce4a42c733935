#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace zen {
class Text;
}

namespace zentoro {

// The main menu: makes sure the process-wide controllers exist, restores the sound switch
// and shows the coins, and starts a match in the chosen mode in the equipped stadium.
// Every button action runs once the click has sounded.
class MenuController : public zen::Component {
 public:
  static inline MenuController* instance = nullptr;

  zen::ObjectRef m_Menu;
  zen::ObjectRef m_LoadingMenu;
  zen::ObjectRef m_SoundOn;
  zen::ObjectRef m_SoundOff;
  zen::Ref<zen::Text> m_CoinsTxt;
  // The buttons near the bottom edge, lifted clear of a shown banner.
  std::vector<zen::ObjectRef> m_SoundMore;
  // Templates of the five process-wide controllers, made here when missing.
  zen::TemplateRef m_USocial;
  zen::TemplateRef m_FBController;
  zen::TemplateRef m_AdsController;
  zen::TemplateRef m_GSController;
  zen::TemplateRef m_SoundController;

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
  void PlayButtonClick();
  void ShowAchievements();
  void ShowLeaderboards();
  void ShowMore();

  // Their delayed targets.
  void Practice_Invoke();
  void Tournament_Invoke();
  void TimeAttack_Invoke();
  void HowTo_Invoke();
  void SoundUpdate_Invoke();

  void ButtonClicked(std::string_view _Function);
  void ChangeSound(bool _Option);
  void UpdateCoins();
  // Lifts (true) or lowers (false) the bottom buttons by a banner's height. Outside the
  // main menu it moves the result screen's shop buttons and uses nothing of a menu.
  static void UpdateSoundMore(bool _On);
  // The reward of a rewarded video watched from the menu: 10 coins, saved.
  void AddCoinsFromADS();
  void HideLoadingMenu(bool _Option);
  // The house ad, once per process, 0.5 s after the menu starts.
  void ShowCrossPromo();
  static inline bool s_crossPromoDisplayed = false;
  zen::Sequence StartLevel();

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "MenuController"; }
};

}  // namespace zentoro
