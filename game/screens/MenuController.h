#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"

namespace zen {
class Text;
}

namespace zentoro {

// The main menu: makes sure the process-wide sound bank exists, restores the sound switch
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

  // Their delayed targets.
  void Practice_Invoke();
  void Tournament_Invoke();
  void TimeAttack_Invoke();
  void HowTo_Invoke();
  void SoundUpdate_Invoke();

  void ButtonClicked(std::string_view _Function);
  void ChangeSound(bool _Option);
  void UpdateCoins();
  void HideLoadingMenu(bool _Option);
  zen::Sequence StartLevel();

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "MenuController"; }
};

}  // namespace zentoro
