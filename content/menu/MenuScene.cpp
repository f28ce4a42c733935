#include "content/menu/MenuScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/catalogue/Catalogue.h"
#include "content/looks/StadiumLook.h"
#include "content/menu/MenuServicesUi.h"
#include "content/services/ServiceTemplates.h"
#include "content/sounds/SoundBankTemplate.h"
#include "content/ui/ShopCanvas.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopProdType.h"
#include "game/screens/MenuController.h"

namespace zentoro {

namespace {

using Texture = std::shared_ptr<zen::Texture>;

const glm::vec4 kRoundButton{0.07f, 0.22f, 0.12f, 0.92f};

struct MenuLooks {
  Texture rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  Texture round = zen::TextureFactory::RoundedRect(64, 64, 30);
  Texture disc = zen::TextureFactory::SoftDisc(64, 0.92f);
  Texture card = zen::TextureFactory::RoundedRect(110, 150, 10);
};

zen::Button& Pressable(zen::Scene& scene, const Texture& face, zen::Transform* parent,
                       const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
  zen::SceneObject& o = UiBuilder::Box(scene, name, parent, at, size);
  o.AddComponent<zen::Image>(color, face);
  return o.AddComponent<zen::Button>();
}

// A wide rounded button named after its action, calling that action on the menu.
void ModeButton(zen::Scene& scene, MenuController& menu, const MenuLooks& looks,
                zen::Transform* parent, const std::string& action, const std::string& caption,
                float y, glm::vec4 color) {
  zen::Button& b =
      Pressable(scene, looks.rounded, parent, "Btn_" + action, {0, y}, {400, 74}, color);
  b.AddListener(menu, action);
  UiBuilder::Shine(b.Object());
  UiBuilder::Label(scene, "Caption", &b.Object().transform, {0, 0}, {380, 70}, caption, 40.0f);
}

// A round button of the bottom row with a symbol and a caption under it, calling `action`
// on `target` when there is one.
zen::SceneObject& RoundButton(zen::Scene& scene, zen::Component* target, const MenuLooks& looks,
                              zen::Transform* parent, const std::string& action, float x,
                              const std::string& symbol, const std::string& caption) {
  zen::Button& b =
      Pressable(scene, looks.round, parent, "Btn_" + action, {x, 0}, {84, 84}, kRoundButton);
  if (target) b.AddListener(*target, action);
  if (!symbol.empty())
    UiBuilder::Label(scene, "Symbol", &b.Object().transform, {0, 3}, {80, 74}, symbol, 42.0f,
                     kGold);
  if (!caption.empty())
    UiBuilder::Label(scene, "Caption", &b.Object().transform, {0, -54}, {116, 26}, caption, 14.0f);
  return b.Object();
}

// A modal card over the menu, named after the field that holds it.
zen::SceneObject& Popup(zen::Scene& scene, const MenuLooks& looks, zen::Transform* parent,
                        const std::string& name, const std::string& title,
                        const std::string& message) {
  zen::SceneObject& panel = UiBuilder::Overlay(scene, name, parent);
  panel.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  zen::SceneObject& card = UiBuilder::Box(scene, "Card", &panel.transform, {0, 20}, {500, 440});
  UiBuilder::Picture(card, glm::vec4(0.08f, 0.28f, 0.12f, 0.97f), looks.card);
  UiBuilder::Label(scene, "Title", &card.transform, {0, 150}, {460, 80}, title, 50.0f, kGold);
  UiBuilder::Label(scene, "Message", &card.transform, {0, 50}, {460, 60}, message, 30.0f);
  panel.SetActive(false);
  return panel;
}

void BuildBackdrop(zen::Scene& scene, int stadium) {
  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag(tags::MainCamera);
  // From the penalty spot's side of the pitch, looking at the goal and the stand behind it.
  camera.transform.SetPosition({4.5f, 2.2f, -17.0f});
  camera.transform.SetEulerAngles({-6.0f, -8.0f, 0.0f});
  camera.AddComponent<zen::Camera>().fieldOfView = 62.0f;
  scene.CreateObject("football_gate");  // the goal the stadium's look dresses
  StadiumLook::Dress(scene, stadium);
}

}  // namespace

void MenuScene::Build(zen::Scene& scene) {
  const MenuLooks looks;
  BuildBackdrop(scene, std::max(0, InventoryController::GetCurrentItem(ShopProdType::Stadium)));
  Catalogue::AddProductPrices(scene);

  zen::SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<zen::Canvas>();
  canvasObject.AddComponent<zen::UiRect>().stretch = true;
  zen::Transform* canvas = &canvasObject.transform;

  // A darker band at the top keeps the title readable over any sky.
  zen::SceneObject& band =
      UiBuilder::Box(scene, "TitleShade", canvas, {0, 0}, {2000, 270}, {0.5f, 1.0f});
  band.GetComponent<zen::UiRect>()->pivot = {0.5f, 1.0f};
  UiBuilder::Picture(band, glm::vec4(0.0f, 0.05f, 0.1f, 0.35f));

  // The controller (and the shop's) on the canvas, which stays on while panels come and go.
  auto& menu = canvasObject.AddComponent<MenuController>();
  zen::SceneObject& menuObject = UiBuilder::Overlay(scene, "m_Menu", canvas);
  menu.m_Menu = menuObject.Handle();
  menu.m_USocial = ServiceTemplates::Social();
  menu.m_FBController = ServiceTemplates::Facebook();
  menu.m_AdsController = ServiceTemplates::Ads();
  menu.m_GSController = ServiceTemplates::GameServices();
  menu.m_SoundController = SoundBankTemplate::Make();

  // Child 0: the title and the best scores of the two scored modes.
  zen::SceneObject& top =
      UiBuilder::Box(scene, "Title", &menuObject.transform, {0, -150}, {600, 260}, {0.5f, 1.0f});
  UiBuilder::Label(scene, "Name", &top.transform, {0, 42}, {600, 110}, "ZENTORO", 84.0f, kGold);
  UiBuilder::Label(scene, "Tagline", &top.transform, {0, -15}, {600, 40}, "FREE KICK MASTER",
                   30.0f);
  zen::SceneObject& best = UiBuilder::Box(scene, "Best", &top.transform, {0, -65}, {520, 52});
  UiBuilder::Picture(best, kShade, looks.rounded);
  // The best of each scored mode: "TOURNAMENT 31   TIME ATTACK 47".
  const glm::vec4 soft(0.8f, 0.9f, 0.8f, 1.0f);
  UiBuilder::Label(scene, "TourLabel", &best.transform, {-165, 0}, {160, 46}, "TOURNAMENT", 21.0f,
                   soft);
  menu.m_TourBestTxt = UiBuilder::Label(scene, "m_TourBestTxt", &best.transform, {-55, 0}, {70, 46},
                                        "0", 32.0f, kGold)
                           .Object()
                           .GetRef<zen::Text>();
  UiBuilder::Label(scene, "TimeLabel", &best.transform, {80, 0}, {170, 46}, "TIME ATTACK", 21.0f,
                   soft);
  menu.m_TimeBestTxt = UiBuilder::Label(scene, "m_TimeBestTxt", &best.transform, {200, 0}, {70, 46},
                                        "0", 32.0f, kGold)
                           .Object()
                           .GetRef<zen::Text>();

  // Child 1: the mode buttons and the shop (moved down clear of a notch).
  // Screen heights from the bottom: tournament 670, time attack 580, practice 490, tutorial
  // 400, shop 305; the bottom row at 66, lifted to 181 by a banner, stays below the shop
  // even when a notch moves this group 40 down.
  zen::SceneObject& modes =
      UiBuilder::Box(scene, "Modes", &menuObject.transform, {0, 0}, {420, 480}, {0.5f, 0.0f});
  modes.GetComponent<zen::UiRect>()->pivot = {0.5f, 0.0f};
  ModeButton(scene, menu, looks, &modes.transform, "Tournament", "TOURNAMENT", 670 - 240,
             {0.85f, 0.22f, 0.16f, 1.0f});
  ModeButton(scene, menu, looks, &modes.transform, "TimeAttack", "TIME ATTACK", 580 - 240,
             {0.95f, 0.55f, 0.1f, 1.0f});
  ModeButton(scene, menu, looks, &modes.transform, "Practice", "PRACTICE", 490 - 240,
             {0.15f, 0.5f, 0.85f, 1.0f});
  ModeButton(scene, menu, looks, &modes.transform, "HowTo", "TUTORIAL", 400 - 240,
             {0.3f, 0.3f, 0.35f, 1.0f});
  zen::Button& shopButton =
      Pressable(scene, looks.rounded, &modes.transform, "Btn_OpenShop", {0, 305 - 240}, {300, 80},
                glm::vec4(0.55f, 0.2f, 0.7f, 1.0f));
  shopButton.AddListener(menu, "OpenShop");
  UiBuilder::Label(scene, "Caption", &shopButton.Object().transform, {14, 0}, {240, 80}, "SHOP",
                   42.0f);
  UiBuilder::Picture(
      UiBuilder::Box(scene, "Coin", &shopButton.Object().transform, {-90, 0}, {44, 44}), kGold,
      looks.disc);

  // Child 2: the bottom row, lifted while a banner shows.
  zen::SceneObject& row =
      UiBuilder::Box(scene, "BottomRow", &menuObject.transform, {0, 66}, {620, 100}, {0.5f, 0.0f});
  zen::SceneObject& sound =
      RoundButton(scene, &menu, looks, &row.transform, "SoundUpdate", -232, "", "");
  zen::SceneObject& on = UiBuilder::Overlay(scene, "m_SoundOn", &sound.transform);
  UiBuilder::Label(scene, "Caption", &on.transform, {0, -54}, {116, 26}, "SOUND ON", 14.0f);
  UiBuilder::Label(scene, "Symbol", &on.transform, {0, 3}, {80, 74}, "\u266A", 42.0f, kGold);
  zen::SceneObject& off = UiBuilder::Overlay(scene, "m_SoundOff", &sound.transform);
  UiBuilder::Label(scene, "Caption", &off.transform, {0, -54}, {116, 26}, "SOUND OFF", 14.0f,
                   glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));
  UiBuilder::Label(scene, "Symbol", &off.transform, {0, 3}, {80, 74}, "\u266A", 42.0f,
                   glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  UiBuilder::Picture(UiBuilder::Box(scene, "Slash", &off.transform, {0, 4}, {70, 8}),
                     glm::vec4(0.85f, 0.25f, 0.2f, 1.0f))
      .Object()
      .transform.SetLocalEulerAngles({0, 0, 45});
  off.SetActive(false);
  menu.m_SoundOn = on.Handle();
  menu.m_SoundOff = off.Handle();
  zen::SceneObject& achievements = RoundButton(scene, &menu, looks, &row.transform,
                                               "ShowAchievements", -116, "\u2605", "AWARDS");
  zen::SceneObject& leaderboards =
      RoundButton(scene, &menu, looks, &row.transform, "ShowLeaderboards", 0, "\u2261", "RANKS");
  zen::SceneObject& more =
      RoundButton(scene, &menu, looks, &row.transform, "ShowMore", 116, "+", "MORE GAMES");
  // The watch control of the video for coins (its offer is wired with the services below).
  zen::SceneObject& video = RoundButton(scene, nullptr, looks, &row.transform, "ShowRewardedVideo",
                                        232, "\u25B6", "+10 COINS");
  menu.m_SoundMore = {sound.Handle(), achievements.Handle(), leaderboards.Handle(), more.Handle(),
                      video.Handle()};

  // The shop, its controller on the menu's own object.
  ShopCanvas::Parts shop =
      ShopCanvas::Build(scene, *canvas, canvasObject, menu, "CloseShop", /*inMatch=*/false);
  menu.m_ShopMenu = shop.panel;

  // The coin balance, outside the menu panel and after the shop, so that it shows over the
  // shop as well.
  zen::SceneObject& coins =
      UiBuilder::Box(scene, "Coins", canvas, {-110, -35}, {190, 52}, {1.0f, 1.0f});
  UiBuilder::Picture(coins, kShade, looks.rounded);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &coins.transform, {-65, 0}, {38, 38}), kGold,
                     looks.disc);
  menu.m_CoinsTxt =
      UiBuilder::Label(scene, "m_CoinsTxt", &coins.transform, {20, 0}, {130, 48}, "0", 34.0f)
          .Object()
          .GetRef<zen::Text>();

  // The update offer.
  zen::SceneObject& update =
      Popup(scene, looks, canvas, "m_UpdateMenu", "NEW VERSION", "A newer Zentoro is out.");
  zen::Transform& updateCard = *update.transform.Find("Card");
  zen::Button& get = Pressable(scene, looks.rounded, &updateCard, "Btn_OpenStore", {0, -50},
                               {320, 90}, glm::vec4(0.2f, 0.65f, 0.3f, 1.0f));
  UiBuilder::Label(scene, "Caption", &get.Object().transform, {0, 0}, {300, 80}, "UPDATE", 42.0f);
  get.AddListener(menu, "OpenStore");
  zen::Button& later = Pressable(scene, looks.rounded, &updateCard, "Btn_CloseUpdateMenu",
                                 {0, -155}, {320, 80}, glm::vec4(0.35f, 0.35f, 0.4f, 1.0f));
  UiBuilder::Label(scene, "Caption", &later.Object().transform, {0, 0}, {300, 70}, "LATER", 38.0f);
  later.AddListener(menu, "CloseUpdateMenu");
  menu.m_UpdateMenu = update.Handle();

  // The video for coins behind the watch control, its popups, and the house ad.
  MenuServicesUi::Build(scene, menu, *canvas, *video.GetComponent<zen::Button>());

  // The loading panel covers everything while a match is being loaded.
  zen::SceneObject& loading = UiBuilder::Overlay(scene, "m_LoadingMenu", canvas);
  loading.AddComponent<zen::Image>(glm::vec4(0.02f, 0.08f, 0.04f, 0.9f));
  UiBuilder::Label(scene, "Text", &loading.transform, {0, 0}, {500, 100}, "LOADING...", 56.0f);
  loading.SetActive(false);
  menu.m_LoadingMenu = loading.Handle();
  UiBuilder::SaveNoticeLine(scene, canvas);

  UiBuilder::FadeIn(scene);
}

}  // namespace zentoro
