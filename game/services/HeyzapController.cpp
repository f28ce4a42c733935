/*
 * The ad network reports through three listeners, and the static handlers behind them turn its
 * states into game actions: music stopped or restarted, a reward popup, the end of a revive offer,
 * a screen's layout told of the banner. The component itself only starts the network, asks for the
 * first ads and registers the listeners. Handlers find their targets through the screens'
 * `instance` pointers when a state arrives, so the outcome depends on what is shown then.
 */
#include "game/services/HeyzapController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/SoundController.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/MenuController.h"
#include "game/screens/ReviveController.h"
#include "game/services/RewardedVideoOffer.h"

namespace zentoro {

namespace {

bool MainMenuShown() {
  return zen::Scene::Active().Name() == scene_names::MainMenu;
}

SoundController* Bank() {
  return SoundController::instance;
}

// A main menu that exists and whose object has not been removed.
bool MainMenuAlive() {
  MenuController* menu = MenuController::instance;
  return menu && !menu->Object().IsRemoved() && !menu->Object().IsPendingRemoval();
}

}  // namespace

// The listeners wrap static functions and hold no pointer to this component.
HeyzapController::HeyzapController()
    : listener_VideoAd(&HeyzapController::OnVideoState),
      listener_Banner(&HeyzapController::OnBannerState),
      Interstitial_listener(&HeyzapController::OnInterstitialState) {}

void HeyzapController::Awake() {
  // HeyZapID must be filled by now, which GameSettings::Apply does.
  zensdk::AdNetwork::Start(HeyZapID, 0);
  if (!instance) instance = this;
}

void HeyzapController::OnDestroy() {
  // Only the object that claimed `instance` clears it, so the removal of another one leaves the
  // pointer alone.
  if (instance == this) instance = nullptr;
}

void HeyzapController::Start() {
  Object().SetSurvivesSceneChange(true);
  zensdk::AdNetwork::FetchVideo();
  zensdk::AdNetwork::FetchRewarded();
  // The listeners are set before the banner is asked for, so that its loaded state finds
  // OnBannerState in place.
  zensdk::AdNetwork::SetRewardedListener(listener_VideoAd);
  zensdk::AdNetwork::SetBannerListener(listener_Banner);
  zensdk::AdNetwork::SetInterstitialListener(Interstitial_listener);
  ShowBannerAd();
}

void HeyzapController::ShowBannerAd() {
  zensdk::BannerOptions options;
  options.position = BannerPos;
  zensdk::AdNetwork::ShowBanner(options);
}

void HeyzapController::ShowInterstitial() {
  zensdk::AdNetwork::ShowInterstitial();
}

bool HeyzapController::IsVideoReady() {
  return zensdk::AdNetwork::IsRewardedAvailable();
}

void HeyzapController::ShowRewardedVideo() {
  // Checked before the music is touched: with no video to show, no outcome would arrive to start
  // the music again.
  if (!zensdk::AdNetwork::IsRewardedAvailable()) return;
  if (SoundController* bank = Bank()) {
    if (MainMenuShown())
      bank->StopMenuSound();
    else
      bank->StopGameSound();
  }
  zensdk::AdNetwork::ShowRewarded();
}

void HeyzapController::OnVideoState(const std::string& state, const std::string&) {
  const bool complete = state == zensdk::AdState::kRewardComplete;
  // Only the two final states of a rewarded video go further; the others must not restart the
  // music or open a popup while the video is still on its way.
  if (!complete && state != zensdk::AdState::kRewardIncomplete) return;
  if (MainMenuShown()) {
    if (Bank()) Bank()->PlayMenuSound();
    if (RewardedVideoOffer* offer = RewardedVideoOffer::instance) {
      if (complete)
        offer->ShowRewardPopup();
      else
        offer->ShowIncompletePopup();
    }
    return;
  }
  ReviveController* revive = ReviveController::instance;
  if (!revive) return;
  // The revive panel decides, not where the video was started.
  const bool reviveOpen = revive->m_RevivePanel && revive->m_RevivePanel->ActiveInHierarchy();
  if (Bank()) Bank()->PlayGameSound();
  // An open revive panel takes the outcome first, and the reward popups get it only when the panel
  // is closed. ActiveInHierarchy also counts a panel under a hidden parent as closed.
  if (reviveOpen) {
    if (complete)
      revive->ReviveSuccessful();
    else
      revive->ReviveFailed();
  } else if (RewardedVideoOffer* offer = RewardedVideoOffer::instance) {
    if (complete)
      offer->ShowRewardPopup();
    else
      offer->ShowIncompletePopup();
  }
}

void HeyzapController::OnBannerState(const std::string& state, const std::string&) {
  if (state != zensdk::AdState::kLoaded) return;
  // The screen is told only for the first loaded banner; later ones find the flag set and are just
  // logged. The main menu goes first, and the result screen is told only when no living menu
  // exists.
  if (!GameProps::m_IsBannerActive) {
    if (MainMenuAlive())
      MenuController::instance->UpdateSoundMore(true);
    else if (GameOverController::instance)
      GameOverController::instance->UpdateSoundMore(true);
  }
  zen::Log::Line("Ad state: " + state);
  GameProps::m_IsBannerActive = true;
}

// The music rests from the advert's audio start to its finish. It is the game's music in either
// case, with no check for the main menu as in OnVideoState.
void HeyzapController::OnInterstitialState(const std::string& state, const std::string&) {
  if (!Bank()) return;
  if (state == zensdk::AdState::kAudioStarting)
    Bank()->StopGameSound();
  else if (state == zensdk::AdState::kAudioFinished)
    Bank()->PlayGameSound();
}

}  // namespace zentoro
