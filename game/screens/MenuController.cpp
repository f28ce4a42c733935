/*
 * Runs the main menu and the level start behind it. Most buttons pass the name of an _Invoke
 * partner to ButtonClicked, which plays the click and schedules that partner by name. The mode
 * buttons then store the chosen mode in GameProps and run StartLevel, which loads the equipped
 * stadium's scene. Coins, best scores and the sound choice live in InventoryController, so the
 * screen is redrawn from there after a change. The static UpdateCoins and UpdateSoundMore go by
 * the active scene's name to serve either this menu or the game-over screen.
 */
#include "game/screens/MenuController.h"

#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"
#include "game/economy/ShopProdType.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/services/GameServicesController.h"
#include "game/services/HouseAdController.h"
#include "game/services/RewardedVideoOffer.h"
#include "game/services/USController.h"
#include "sdk/ads/AdNetwork.h"

namespace zentoro {

namespace {

bool InMainMenu() {
  return zen::Scene::Active().Name() == "MainMenu";
}

// Relative to the current position, so a lift is undone only by an equal move the other way.
void Lift(zen::Transform& t, float dy) {
  t.SetLocalPosition(t.LocalPosition() + glm::vec3(0, dy, 0));
}

void LiftShopButtons(const ShopController* shop, float dy) {
  if (!shop) return;
  for (const auto& tab : shop->m_ShopButtons)
    if (zen::Button* b = tab.Get()) Lift(b->GetTransform(), dy);
}

}  // namespace

void MenuController::Awake() {
  instance = this;
  // The process-wide services, each made once: a later visit finds its tag.
  zen::Scene& scene = zen::Scene::Active();
  const std::pair<zen::SceneTag, const zen::TemplateRef*> services[] = {
      {tags::USocial, &m_USocial},
      {tags::FBController, &m_FBController},
      {tags::AdsController, &m_AdsController},
      {tags::GameServices, &m_GSController},
      {tags::SoundController, &m_SoundController},
  };
  // The first star reaches the TemplateRef, the second what it refers to. An unset reference skips
  // its service.
  for (const auto& [tag, templ] : services)
    if (*templ && !scene.FindWithTag(tag))
      scene.Spawn(**templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
}

void MenuController::OnDestroy() {
  // Another menu may have taken over the pointer in its Awake before this one is destroyed; its
  // registration must survive.
  if (instance == this) instance = nullptr;
}

void MenuController::Start() {
  zen::Screen::SetSleepTimeout(zen::Screen::kNeverSleep);
  if (USController::IsPlaySessionActive()) USController::EndPlaySession();
  // Must come before UpdateSoundMore below, which reaches the shop's buttons through this
  // reference.
  m_ShopController = Object().GetRef<ShopController>();
  UpdateCoins();
  ShowBestScores();
  // A banner that is already up when the menu starts needs its lift applied here.
  if (GameProps::m_IsBannerActive) UpdateSoundMore(true);
  if (SoundController::instance) SoundController::instance->StopGameSound();
  // Passing the stored choice back changes no value; it sets the two pictures and asks for the
  // menu sound, once the game sound has been stopped.
  ChangeSound(InventoryController::m_SoundOption);
  if (GameProps::IsX() && m_Menu)
    if (zen::Transform* second = m_Menu->transform.GetChild(1)) Lift(*second, -40);
  Invoke("ShowCrossPromo", 0.5f);
  // The first menu of the process asks whether a newer version is out.
  if (!s_updateCheckStarted && !GameProps::m_ReachabilityLink.empty()) {
    // Set before any answer arrives, so a failed check is not tried again by a later menu in the
    // same process.
    s_updateCheckStarted = true;
    StartSequence("checkInternetConnection");
  }
}

void MenuController::Update() {
  if (!zen::Input::GetKeyDown(zen::Key::Escape)) return;
  // An ad over the menu takes the back key first.
  if (zensdk::AdNetwork::HandleBack()) return;
  // The back key closes what is open on top; from the menu itself it leaves the game.
  auto shows = [](const zen::ObjectRef& o) { return o && o->ActiveInHierarchy(); };
  RewardedVideoOffer* video = RewardedVideoOffer::instance;
  // Searched for only after a key press, which spares the scene search on other frames.
  HouseAdController* houseAd = zen::Scene::Active().FindComponent<HouseAdController>();
  // One press closes one layer. With the update panel open over the shop, the first press closes
  // the panel, the next one the shop, and a press after the shop has gone quits.
  if (houseAd && shows(houseAd->OfferWall)) {
    houseAd->ActionClose();
  } else if (video && (shows(video->m_RewardPopup) || shows(video->m_IncompletePopup))) {
    ButtonClick::Play();
    video->HidePopups();
  } else if (shows(m_UpdateMenu)) {
    CloseUpdateMenu();
  } else if (shows(m_ShopMenu)) {
    CloseShop();
  } else {
    zen::Application::Quit();
  }
}

void MenuController::ButtonClicked(std::string_view _Function) {
  // The value Play returns is the delay, so the action follows the sound. _Function has to match a
  // name in the NamedMethods table.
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
void MenuController::OpenShop() {
  ButtonClicked("OpenShop_Invoke");
}
void MenuController::CloseShop() {
  ButtonClicked("CloseShop_Invoke");
}

void MenuController::BackToMenu() {
  ButtonClick::Play();
  StartSequence(StartLevel());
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

void MenuController::PlayButtonClick() {
  ButtonClick::Play();
}

void MenuController::CloseUpdateMenu() {
  ButtonClick::Play();
  ShowUpdateMenu(false);
}

void MenuController::OpenStore() {
  ButtonClick::Play();
  zen::Application::OpenURL(GameProps::GetStoreLink());
  ShowUpdateMenu(false);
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
  // Written when the tutorial is chosen, not when it is finished, and kept in the plain
  // preferences rather than the inventory record.
  zen::PlainPrefs::Get().SetString("FirstLaunch", "false");
  StartSequence(StartLevel());
}

void MenuController::SoundUpdate_Invoke() {
  // The switch goes by the picture on screen, not the stored option. A missing or hidden m_SoundOn
  // counts as off, so the call then turns the sound on.
  ChangeSound(!(m_SoundOn && m_SoundOn->ActiveInHierarchy()));
}

void MenuController::OpenShop_Invoke() {
  SetActive(m_Menu, false);
  SetActive(m_ShopMenu, true);
  // The shop component is enabled together with its panel and disabled again in CloseShop_Invoke.
  // With no shop found, just the panels switch.
  if (ShopController* shop = m_ShopController.Get()) shop->SetEnabled(true);
}

void MenuController::CloseShop_Invoke() {
  SetActive(m_Menu, true);
  SetActive(m_ShopMenu, false);
  if (ShopController* shop = m_ShopController.Get()) shop->SetEnabled(false);
}

void MenuController::ChangeSound(bool _Option) {
  // Stored before PlayMenuSound is called, so whatever that reads from the inventory is already
  // the new choice. The call is made for off as well as on.
  InventoryController::m_SoundOption = _Option;
  SetActive(m_SoundOn, _Option);
  SetActive(m_SoundOff, !_Option);
  if (SoundController::instance) SoundController::instance->PlayMenuSound();
  InventoryController::Save();
}

void MenuController::UpdateCoins() {
  if (InMainMenu()) {
    // With no menu alive the main menu branch still returns, so it never falls through to the
    // game-over screen.
    if (instance && instance->m_CoinsTxt)
      instance->m_CoinsTxt->SetText(
          std::to_string(static_cast<int>(InventoryController::m_ObsCoins)));
    return;
  }
  if (GameOverController* screen = GameOverController::instance) {
    screen->UpdateCoins();
    screen->UpdateCoinsForShop();
  }
}

void MenuController::ShowBestScores() {
  if (m_TourBestTxt)
    m_TourBestTxt->SetText(
        std::to_string(static_cast<int>(InventoryController::m_ObsTourHighScore)));
  if (m_TimeBestTxt)
    m_TimeBestTxt->SetText(
        std::to_string(static_cast<int>(InventoryController::m_ObsTimeHighScore)));
}

void MenuController::UpdateSoundMore(bool _On) {
  // Calls have to alternate: two lifts in a row put the menu buttons 230 units up, and one
  // lowering then leaves them at 115. The shop's buttons move by 135 a call.
  const float d = _On ? 1.0f : -1.0f;
  if (InMainMenu()) {
    if (!instance) return;
    for (const zen::ObjectRef& o : instance->m_SoundMore)
      if (o) Lift(o->transform, d * 115.0f);
    LiftShopButtons(instance->m_ShopController.Get(), d * 135.0f);
    return;
  }
  if (GameOverController* screen = GameOverController::instance) screen->UpdateSoundMore(_On);
}

void MenuController::AddCoinsFromADS() {
  if (SoundController::instance && SoundController::instance->m_BuySound)
    SoundController::instance->m_BuySound->PlayThis();
  // The balance changes before the text is redrawn, since UpdateCoins reads the stored value: 45
  // coins become 55, and 55 is shown.
  InventoryController::m_ObsCoins = InventoryController::m_ObsCoins + kVideoCoins;
  InventoryController::Save();
  UpdateCoins();
  if (RewardedVideoOffer* video = RewardedVideoOffer::instance) video->HidePopups();
}

void MenuController::ShowUpdateMenu(bool _Option) {
  SetActive(m_UpdateMenu, _Option);
}

void MenuController::HideLoadingMenu(bool _Option) {
  // The flag means hide, so passing false, as StartLevel does, brings the loading panel up.
  SetActive(m_LoadingMenu, !_Option);
}

void MenuController::ShowCrossPromo() {
  if (s_crossPromoDisplayed) return;
  // Set before the ad controller is looked up, so the single attempt is spent even when the scene
  // has none.
  s_crossPromoDisplayed = true;
  if (auto* houseAd = zen::Scene::Active().FindComponent<HouseAdController>()) houseAd->Show();
}

zen::Sequence MenuController::StartLevel() {
  // Stadium scenes start at index 1: item 0 loads scene 1, item 2 loads scene 3. The item is read
  // before the wait, so a later change of stadium does not affect this load.
  int levelID = InventoryController::GetCurrentItem(ShopProdType::Stadium) + 1;
  HideLoadingMenu(false);
  // Leaves the loading panel time to appear before the scene change begins.
  co_await zen::Wait(0.2f);
  if (SoundController::instance) SoundController::instance->StopMenuSound();
  zen::Current<zen::SceneManager>::Get().LoadScene(levelID);
}

bool MenuController::ParseVersion(const std::string& body, float& version) {
  // The text is narrowed to the range from begin up to, but not including, end. The casts below
  // matter because std::isspace is undefined for negative char values.
  size_t begin = 0, end = body.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(body[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(body[end - 1]))) --end;
  if (begin == end) return false;
  const char* first = body.data() + begin;
  const char* last = body.data() + end;
  // std::from_chars accepts no leading plus. A lone "+" leaves an empty range, which it reports as
  // an error.
  if (*first == '+') ++first;  // "+2.2" reads as 2.2, as a decimal parser takes it
  auto [ptr, ec] = std::from_chars(first, last, version, std::chars_format::fixed);
  // The number must use up the whole range: "2.2.1" stops at the second dot and "1e3" at the e, so
  // both give false. version may already hold the leading part by then, so use it only after true.
  return ec == std::errc() && ptr == last;
}

zen::Sequence MenuController::checkInternetConnection() {
  request_ = zen::WebRequest::Get(GameProps::m_ReachabilityLink);
  // checkForUpdate puts its own request into request_, so this sequence holds on to the one it
  // awaits. Only the error of this first request counts; its body is not read.
  std::shared_ptr<zen::WebRequest> request = request_;
  co_await zen::Until(*request);
  if (!request->Error().empty()) {
    zen::Log::Line("Error occured: " + request->Error());
    co_return;
  }
  StartSequence("checkForUpdate");
}

zen::Sequence MenuController::checkForUpdate() {
  request_ = zen::WebRequest::Get(GameProps::GetServerLink());
  std::shared_ptr<zen::WebRequest> request = request_;
  co_await zen::Until(*request);
  if (!request->Error().empty()) {
    zen::Log::Line("Error occured: " + request->Error());
    co_return;
  }
  float version = 0.0f;
  // The parse is tested first, so a page that is not a number never reaches the comparison. An
  // equal or lower number leaves the panel closed.
  if (ParseVersion(request->Text(), version) && version > GameProps::m_Version)
    ShowUpdateMenu(true);
}

std::span<const zen::Component::NamedMethod> MenuController::NamedMethods() const {
  // Static because the returned span only points at the table, which must outlive the call.
  // Renaming an entry also means changing the strings given to ButtonClicked, Invoke and
  // StartSequence.
  static const NamedMethod table[] = {
      zen::Method<MenuController, &MenuController::Practice>("Practice"),
      zen::Method<MenuController, &MenuController::Tournament>("Tournament"),
      zen::Method<MenuController, &MenuController::TimeAttack>("TimeAttack"),
      zen::Method<MenuController, &MenuController::HowTo>("HowTo"),
      zen::Method<MenuController, &MenuController::SoundUpdate>("SoundUpdate"),
      zen::Method<MenuController, &MenuController::OpenShop>("OpenShop"),
      zen::Method<MenuController, &MenuController::CloseShop>("CloseShop"),
      zen::Method<MenuController, &MenuController::BackToMenu>("BackToMenu"),
      zen::Method<MenuController, &MenuController::ShowAchievements>("ShowAchievements"),
      zen::Method<MenuController, &MenuController::ShowLeaderboards>("ShowLeaderboards"),
      zen::Method<MenuController, &MenuController::ShowMore>("ShowMore"),
      zen::Method<MenuController, &MenuController::PlayButtonClick>("PlayButtonClick"),
      zen::Method<MenuController, &MenuController::AddCoinsFromADS>("AddCoinsFromADS"),
      zen::Method<MenuController, &MenuController::CloseUpdateMenu>("CloseUpdateMenu"),
      zen::Method<MenuController, &MenuController::OpenStore>("OpenStore"),
      zen::Method<MenuController, &MenuController::Practice_Invoke>("Practice_Invoke"),
      zen::Method<MenuController, &MenuController::Tournament_Invoke>("Tournament_Invoke"),
      zen::Method<MenuController, &MenuController::TimeAttack_Invoke>("TimeAttack_Invoke"),
      zen::Method<MenuController, &MenuController::HowTo_Invoke>("HowTo_Invoke"),
      zen::Method<MenuController, &MenuController::SoundUpdate_Invoke>("SoundUpdate_Invoke"),
      zen::Method<MenuController, &MenuController::OpenShop_Invoke>("OpenShop_Invoke"),
      zen::Method<MenuController, &MenuController::CloseShop_Invoke>("CloseShop_Invoke"),
      zen::Method<MenuController, &MenuController::ShowCrossPromo>("ShowCrossPromo"),
      zen::SequenceMethod<MenuController, &MenuController::StartLevel>("StartLevel"),
      zen::SequenceMethod<MenuController, &MenuController::checkInternetConnection>(
          "checkInternetConnection"),
      zen::SequenceMethod<MenuController, &MenuController::checkForUpdate>("checkForUpdate"),
  };
  return table;
}

}  // namespace zentoro
