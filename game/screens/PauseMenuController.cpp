/*
 * Pauses and resumes the match through the shared flag in GameProps and switches the sound. A
 * button action only plays the click and schedules its _Invoke partner, so the flag and the panel
 * change together after the click's delay, not at the press. The sound choice is kept in
 * InventoryController, which the main menu uses too, so a change made here carries over.
 */
#include "game/screens/PauseMenuController.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameProps.h"

namespace zentoro {

void PauseMenuController::ButtonClicked(std::string_view _Function) {
  Invoke(_Function, ButtonClick::Play());
}

void PauseMenuController::ShowPause() {
  ButtonClicked("ShowPause_Invoke");
}

void PauseMenuController::ShowPause_Invoke() {
  // The flag and the panel must move as a pair, here and in HidePause_Invoke, or the match would
  // stand still without a menu.
  GameProps::m_IsPaused = true;
  SetActive(m_PauseMenu, true);
}

void PauseMenuController::HidePause() {
  ButtonClicked("HidePause_Invoke");
}

void PauseMenuController::HidePause_Invoke() {
  GameProps::m_IsPaused = false;
  SetActive(m_PauseMenu, false);
}

void PauseMenuController::SoundUpdate() {
  ButtonClicked("SoundUpdate_Invoke");
}

void PauseMenuController::SoundUpdate_Invoke() {
  // The picture's own flag: the switch is read the same whether the panel shows or not.
  ChangeSound(!(m_SoundOn && m_SoundOn->ActiveSelf()));
}

void PauseMenuController::ChangeSound(bool _Option) {
  InventoryController::m_SoundOption = _Option;
  SetActive(m_SoundOn, _Option);
  SetActive(m_SoundOff, !_Option);
  // Called for off as well as on, after the choice is stored.
  if (SoundController::instance) SoundController::instance->PlayGameSound();
  InventoryController::Save();
}

void PauseMenuController::Awake() {
  instance = this;
}

void PauseMenuController::Start() {
  // Brings the pictures into line with the saved choice and calls for the match music without any
  // button press.
  ChangeSound(InventoryController::m_SoundOption);
}

void PauseMenuController::OnDestroy() {
  // Leaves the entry alone if another pause menu has taken it over.
  if (instance == this) instance = nullptr;
}

std::span<const zen::Component::NamedMethod> PauseMenuController::NamedMethods() const {
  using P = PauseMenuController;
  static constexpr std::array table = {
      zen::Method<P, &P::ShowPause>("ShowPause"),
      zen::Method<P, &P::ShowPause_Invoke>("ShowPause_Invoke"),
      zen::Method<P, &P::HidePause>("HidePause"),
      zen::Method<P, &P::HidePause_Invoke>("HidePause_Invoke"),
      zen::Method<P, &P::SoundUpdate>("SoundUpdate"),
      zen::Method<P, &P::SoundUpdate_Invoke>("SoundUpdate_Invoke"),
  };
  return table;
}

}  // namespace zentoro
