/*
 * Runs the revive offer from showing the panel to one of three ends. Success hands control back to
 * the match through GameLogic, while failure and refusal go on to GameOverController::ShowMenu.
 * ShowMenu is called last, once the panel is hidden and the flags are settled. A successful revive
 * stays marked as used until a later failure or refusal clears the mark.
 */
#include "game/screens/ReviveController.h"

#include "engine/core/SceneObject.h"
#include "game/match/GameLogic.h"
#include "game/screens/GameOverController.h"
#include "game/services/HeyzapController.h"

namespace zentoro {

void ReviveController::Awake() {
  instance = this;
}

void ReviveController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ReviveController::ShowRevive(bool _Option) {
  // Set when hiding as well as when showing, so a caller that wants it false must clear it after
  // this call, as ReviveSuccessful and Decline do.
  m_HasEnteredRevive = true;
  waitingForVideo_ = false;
  SetActive(m_RevivePanel, _Option);
  SetActive(m_BtnRevive, _Option);
}

bool ReviveController::IsOffered() const {
  return m_RevivePanel && m_RevivePanel->ActiveInHierarchy();
}

void ReviveController::ShowVideo() {
  // The offer's clock waits while the video is on screen.
  waitingForVideo_ = HeyzapController::IsVideoReady();
  HeyzapController::ShowRewardedVideo();
}

void ReviveController::ReviveSuccessful() {
  m_HasUsedRevive = true;
  if (GameLogic::instance) GameLogic::instance->Revive();
  ShowRevive(false);
  m_HasEnteredRevive = false;
}

void ReviveController::ReviveFailed() {
  ShowRevive(false);
  m_HasUsedRevive = false;
  if (GameOverController::instance) GameOverController::instance->ShowMenu();
}

void ReviveController::Decline() {
  ShowRevive(false);
  m_HasEnteredRevive = false;
  m_HasUsedRevive = false;
  if (GameOverController::instance) GameOverController::instance->ShowMenu();
}

std::span<const zen::Component::NamedMethod> ReviveController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<ReviveController, &ReviveController::ShowVideo>("ShowVideo"),
      zen::Method<ReviveController, &ReviveController::ReviveSuccessful>("ReviveSuccessful"),
      zen::Method<ReviveController, &ReviveController::ReviveFailed>("ReviveFailed"),
      zen::Method<ReviveController, &ReviveController::Decline>("Decline"),
  };
  return table;
}

}  // namespace zentoro
