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
#include "game/effects/SoundProperties.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/services/GameServicesController.h"
#include "game/services/HouseAdController.h"
#include "game/services/USController.h"

namespace zentoro {

void MenuController::Awake() {
  instance = this;
  // The process-wide controllers: each is made here when no scene object has its tag.
  zen::Scene& scene = zen::Scene::Active();
  const std::pair<const char*, const zen::TemplateRef*> controllers[] = {
      {"USocial", &m_USocial},
      {"FBController", &m_FBController},
      {"AdsController", &m_AdsController},
      {"GameServices", &m_GSController},
      {"SoundController", &m_SoundController}};
  for (const auto& [tag, made] : controllers)
    if (*made && !scene.FindWithTag(tag))
      scene.Spawn(**made, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

void MenuController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuController::Start() {
  zen::Screen::SetSleepTimeout(zen::Screen::kNeverSleep);
  if (USController::IsPlaySessionActive()) USController::EndPlaySession();
  UpdateCoins();
  // The scene has just come with its default layout: clear a banner already on screen.
  if (GameProps::m_IsBannerActive) UpdateSoundMore(true);
  if (SoundController::instance) SoundController::instance->StopGameSound();
  ChangeSound(InventoryController::m_SoundOption);
  if (GameProps::IsX() && m_Menu && m_Menu->transform.GetChild(1)) {
    zen::Transform* second = m_Menu->transform.GetChild(1);
    second->SetLocalPosition(second->LocalPosition() - glm::vec3(0, 40, 0));
  }
  Invoke("ShowCrossPromo", 0.5f);
}

void MenuController::ShowCrossPromo() {
  if (s_crossPromoDisplayed) return;
  s_crossPromoDisplayed = true;
  if (auto* houseAd = zen::Scene::Active().FindComponent<HouseAdController>()) houseAd->Show();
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

void MenuController::ShowAchievements() {
  ButtonClick::Play();
  if (GameServicesController::instance) GameServicesController::instance->ShowAchievementsUI();
}

void MenuController::ShowLeaderboards() {
  ButtonClick::Play();
  if (GameServicesController::instance) GameServicesController::instance->ShowLeaderBoard();
}

void MenuController::ShowMore() {
  ButtonClick::Play();
  zen::Application::OpenURL(GameProps::GetMoreLink());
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

void MenuController::UpdateSoundMore(bool _On) {
  const float d = _On ? 1.0f : -1.0f;
  auto lift = [d](zen::SceneObject& object, float units) {
    object.transform.SetLocalPosition(object.transform.LocalPosition() +
                                      d * glm::vec3(0, units, 0));
  };
  if (zen::Scene::Active().Name() == "MainMenu") {
    if (MenuController* menu = instance) {
      for (const zen::ObjectRef& button : menu->m_SoundMore)
        if (button) lift(*button, 115.0f);
    }
    // The shop's section buttons (135 units) come with the shop.
    return;
  }
  if (GameOverController::instance) GameOverController::instance->UpdateSoundMore(_On);
}

void MenuController::AddCoinsFromADS() {
  if (SoundController::instance && SoundController::instance->m_BuySound)
    SoundController::instance->m_BuySound->PlayThis();
  InventoryController::m_ObsCoins += 10;
  InventoryController::Save();
  UpdateCoins();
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
      zen::Method<MenuController, &MenuController::ShowAchievements>("ShowAchievements"),
      zen::Method<MenuController, &MenuController::ShowLeaderboards>("ShowLeaderboards"),
      zen::Method<MenuController, &MenuController::ShowMore>("ShowMore"),
      zen::Method<MenuController, &MenuController::Practice_Invoke>("Practice_Invoke"),
      zen::Method<MenuController, &MenuController::Tournament_Invoke>("Tournament_Invoke"),
      zen::Method<MenuController, &MenuController::TimeAttack_Invoke>("TimeAttack_Invoke"),
      zen::Method<MenuController, &MenuController::HowTo_Invoke>("HowTo_Invoke"),
      zen::Method<MenuController, &MenuController::SoundUpdate_Invoke>("SoundUpdate_Invoke"),
      zen::Method<MenuController, &MenuController::AddCoinsFromADS>("AddCoinsFromADS"),
      zen::Method<MenuController, &MenuController::ShowCrossPromo>("ShowCrossPromo"),
  };
  return table;
}

}  // namespace zentoro
