#include "game/screens/MenuController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopProdType.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/match/GameProps.h"

namespace zentoro {

void MenuController::Awake() {
  instance = this;
  // The sound bank lives for the whole process: made here when no scene object has its tag.
  zen::Scene& scene = zen::Scene::Active();
  if (m_SoundController && !scene.FindWithTag("SoundController"))
    scene.Spawn(*m_SoundController, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

void MenuController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuController::Start() {
  zen::Screen::SetSleepTimeout(zen::Screen::kNeverSleep);
  UpdateCoins();
  if (SoundController::instance) SoundController::instance->StopGameSound();
  ChangeSound(InventoryController::m_SoundOption);
  if (GameProps::IsX() && m_Menu && m_Menu->transform.GetChild(1)) {
    zen::Transform* second = m_Menu->transform.GetChild(1);
    second->SetLocalPosition(second->LocalPosition() - glm::vec3(0, 40, 0));
  }
}

void MenuController::Update() {
  // The back key leaves the game from the menu.
  if (zen::Input::GetKeyDown(zen::Key::Escape)) zen::Application::Quit();
}

void MenuController::ButtonClicked(std::string_view _Function) {
  Invoke(_Function, ButtonClick::Play());
}

void MenuController::Practice() {
  ButtonClicked("Practice_Invoke");
}
void MenuController::Tournament() {
  ButtonClicked("Tournament_Invoke");
}
void MenuController::TimeAttack() {
  ButtonClicked("TimeAttack_Invoke");
}
void MenuController::HowTo() {
  ButtonClicked("HowTo_Invoke");
}
void MenuController::SoundUpdate() {
  ButtonClicked("SoundUpdate_Invoke");
}
void MenuController::PlayButtonClick() {
  ButtonClick::Play();
}

void MenuController::Practice_Invoke() {
  GameProps::m_GameType = GameType::Practice;
  StartSequence(StartLevel());
}

void MenuController::Tournament_Invoke() {
  GameProps::m_GameType = GameType::Tournament;
  StartSequence(StartLevel());
}

void MenuController::TimeAttack_Invoke() {
  GameProps::m_GameType = GameType::TimeAttack;
  StartSequence(StartLevel());
}

void MenuController::HowTo_Invoke() {
  GameProps::m_GameType = GameType::Tutorial;
  zen::PlainPrefs::Get().SetString("FirstLaunch", "false");
  StartSequence(StartLevel());
}

void MenuController::SoundUpdate_Invoke() {
  ChangeSound(!(m_SoundOn && m_SoundOn->ActiveInHierarchy()));
}

void MenuController::ChangeSound(bool _Option) {
  InventoryController::m_SoundOption = _Option;
  SetActive(m_SoundOn, _Option);
  SetActive(m_SoundOff, !_Option);
  if (SoundController::instance) SoundController::instance->PlayMenuSound();
  InventoryController::Save();
}

void MenuController::UpdateCoins() {
  if (m_CoinsTxt)
    m_CoinsTxt->SetText(std::to_string(static_cast<int>(InventoryController::m_ObsCoins)));
}

void MenuController::HideLoadingMenu(bool _Option) {
  SetActive(m_LoadingMenu, !_Option);
}

zen::Sequence MenuController::StartLevel() {
  int levelID = InventoryController::GetCurrentItem(ShopProdType::Stadium) + 1;
  HideLoadingMenu(false);
  co_await zen::Wait(0.2f);
  if (SoundController::instance) SoundController::instance->StopMenuSound();
  zen::Engine::Get().Scenes().LoadScene(levelID);
}

std::span<const zen::Component::NamedMethod> MenuController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<MenuController, &MenuController::Practice>("Practice"),
      zen::Method<MenuController, &MenuController::Tournament>("Tournament"),
      zen::Method<MenuController, &MenuController::TimeAttack>("TimeAttack"),
      zen::Method<MenuController, &MenuController::HowTo>("HowTo"),
      zen::Method<MenuController, &MenuController::SoundUpdate>("SoundUpdate"),
      zen::Method<MenuController, &MenuController::PlayButtonClick>("PlayButtonClick"),
      zen::Method<MenuController, &MenuController::Practice_Invoke>("Practice_Invoke"),
      zen::Method<MenuController, &MenuController::Tournament_Invoke>("Tournament_Invoke"),
      zen::Method<MenuController, &MenuController::TimeAttack_Invoke>("TimeAttack_Invoke"),
      zen::Method<MenuController, &MenuController::HowTo_Invoke>("HowTo_Invoke"),
      zen::Method<MenuController, &MenuController::SoundUpdate_Invoke>("SoundUpdate_Invoke"),
  };
  return table;
}

}  // namespace zentoro
