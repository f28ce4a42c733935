/*
 * Runs a screen's offer of a rewarded video. Watch asks the ad controller for a video, and that
 * controller later comes back through `instance` to show one of the two popups. Showing one hides
 * the other first, so they are not open together.
 */
#include "game/services/RewardedVideoOffer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/HeyzapController.h"

namespace zentoro {

void RewardedVideoOffer::Awake() {
  // The newest offer takes the pointer, even from one that still exists. The test in OnDestroy
  // then keeps the older one's end from clearing it.
  instance = this;
}

void RewardedVideoOffer::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RewardedVideoOffer::OnEnable() {
  RefreshWatchButton();
}

void RewardedVideoOffer::Update() {
  // A video that finishes its fetch while the offer shows makes the control pressable.
  RefreshWatchButton();
}

void RewardedVideoOffer::RefreshWatchButton() {
  if (m_WatchButton) m_WatchButton->interactable = HeyzapController::IsVideoReady();
}

void RewardedVideoOffer::Watch() {
  HeyzapController::ShowRewardedVideo();
}

void RewardedVideoOffer::ShowRewardPopup() {
  SetActive(m_IncompletePopup, false);
  SetActive(m_RewardPopup, true);
}

void RewardedVideoOffer::ShowIncompletePopup() {
  SetActive(m_RewardPopup, false);
  SetActive(m_IncompletePopup, true);
}

void RewardedVideoOffer::HidePopups() {
  SetActive(m_RewardPopup, false);
  SetActive(m_IncompletePopup, false);
}

std::span<const zen::Component::NamedMethod> RewardedVideoOffer::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<RewardedVideoOffer, &RewardedVideoOffer::Watch>("Watch"),
      zen::Method<RewardedVideoOffer, &RewardedVideoOffer::HidePopups>("HidePopups"),
  };
  return table;
}

}  // namespace zentoro
