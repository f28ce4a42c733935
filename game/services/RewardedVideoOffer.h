#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Button;
}

namespace zentoro {

// A screen's offer of a rewarded video: the watch control and the two outcome popups
// (watched to the end, closed early) that the advertising controller shows. The watch
// control cannot be pressed while no video is ready. The reward popup's own control
// grants what the screen gives (the main menu: AddCoinsFromADS).
class RewardedVideoOffer : public zen::Component {
 public:
  // The offer of the running screen.
  static inline RewardedVideoOffer* instance = nullptr;

  zen::Ref<zen::Button> m_WatchButton;
  zen::ObjectRef m_RewardPopup;
  zen::ObjectRef m_IncompletePopup;

  // The watch control's action.
  void Watch();
  void ShowRewardPopup();
  void ShowIncompletePopup();
  // The popups' close controls.
  void HidePopups();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "RewardedVideoOffer"; }

 private:
  void RefreshWatchButton();
};

}  // namespace zentoro
