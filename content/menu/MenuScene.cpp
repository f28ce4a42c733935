#include "content/menu/MenuScene.h"

#include <memory>
#include <string>

#include "content/catalogue/Catalogue.h"
#include "content/menu/MenuServicesUi.h"
#include "content/services/ServiceTemplates.h"
#include "content/sounds/SoundBankTemplate.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/screens/MenuController.h"

namespace zentoro {

namespace {

using Texture = std::shared_ptr<zen::Texture>;

const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};

// A wide rounded button named after its action, calling that action on the menu.
void ModeButton(zen::Scene& scene, MenuController& menu, const Texture& rounded,
                zen::Transform* parent, const std::string& action, const std::string& caption,
                float y, glm::vec4 color) {
  zen::SceneObject& o = UiBuilder::Box(scene, "Btn_" + action, parent, {0, y}, {400, 88});
  o.AddComponent<zen::Image>(color, rounded);
  o.AddComponent<zen::Button>().AddListener(menu, action);
  UiBuilder::Shine(o);
  UiBuilder::Label(scene, "Caption", &o.transform, {0, 0}, {380, 90}, caption, 44.0f)
      .raycastTarget = false;
}

}  // namespace

void MenuScene::Build(zen::Scene& scene) {
  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.transform.SetPosition({0, 2, -10});
  camera.AddComponent<zen::Camera>().clearColor = {0.16f, 0.45f, 0.2f, 1.0f};
  Catalogue::AddProductPrices(scene);

  Texture rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  Texture disc = zen::TextureFactory::SoftDisc(64, 0.92f);

  zen::SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<zen::Canvas>();
  canvasObject.AddComponent<zen::UiRect>().stretch = true;
  zen::Transform* canvas = &canvasObject.transform;

  zen::SceneObject& background = UiBuilder::Overlay(scene, "Background", canvas);
  background.AddComponent<zen::Image>(
      glm::vec4(1.0f),
      zen::TextureFactory::Sky(64, 256, {170, 220, 255, 255}, {40, 110, 210, 255}, 7));
  zen::SceneObject& turf = UiBuilder::Box(scene, "Turf", canvas, {0, 0}, {2000, 380}, {0.5f, 0.0f});
  turf.GetComponent<zen::UiRect>()->pivot = {0.5f, 0.0f};
  turf.AddComponent<zen::Image>(glm::vec4(0.22f, 0.62f, 0.25f, 1.0f));

  zen::SceneObject& menuObject = UiBuilder::Overlay(scene, "m_Menu", canvas);
  auto& menu = menuObject.AddComponent<MenuController>();
  menu.m_Menu = menuObject.Handle();
  menu.m_USocial = ServiceTemplates::Social();
  menu.m_FBController = ServiceTemplates::Facebook();
  menu.m_AdsController = ServiceTemplates::Ads();
  menu.m_GSController = ServiceTemplates::GameServices();
  menu.m_SoundController = SoundBankTemplate::Make();

  // Child 0: the title and the coin balance.
  zen::SceneObject& top =
      UiBuilder::Box(scene, "Title", &menuObject.transform, {0, -170}, {600, 300}, {0.5f, 1.0f});
  UiBuilder::Label(scene, "Name", &top.transform, {0, 40}, {600, 140}, "ZENTORO", 104.0f, kGold);
  UiBuilder::Label(scene, "Tagline", &top.transform, {0, -50}, {600, 50}, "FREE KICK MASTER",
                   34.0f);
  zen::SceneObject& coins = UiBuilder::Box(scene, "Coins", &top.transform, {0, -120}, {240, 70});
  coins.AddComponent<zen::Image>(kShade, rounded).raycastTarget = false;
  zen::SceneObject& coin = UiBuilder::Box(scene, "Coin", &coins.transform, {-80, 0}, {48, 48});
  coin.AddComponent<zen::Image>(kGold, disc).raycastTarget = false;
  menu.m_CoinsTxt =
      UiBuilder::Label(scene, "m_CoinsTxt", &coins.transform, {25, 0}, {150, 60}, "0", 44.0f)
          .Object()
          .GetRef<zen::Text>();

  // Child 1: the mode buttons.
  zen::SceneObject& modes =
      UiBuilder::Box(scene, "Modes", &menuObject.transform, {0, -50}, {420, 400});
  // The lowest one stays clear of the bottom row when a banner lifts it.
  ModeButton(scene, menu, rounded, &modes.transform, "Tournament", "TOURNAMENT", 150,
             {0.85f, 0.22f, 0.16f, 1.0f});
  ModeButton(scene, menu, rounded, &modes.transform, "TimeAttack", "TIME ATTACK", 50,
             {0.95f, 0.55f, 0.1f, 1.0f});
  ModeButton(scene, menu, rounded, &modes.transform, "Practice", "PRACTICE", -50,
             {0.15f, 0.5f, 0.85f, 1.0f});
  ModeButton(scene, menu, rounded, &modes.transform, "HowTo", "TUTORIAL", -150,
             {0.3f, 0.3f, 0.35f, 1.0f});

  // The sound switch near the bottom edge, with its two faces.
  zen::SceneObject& sound = UiBuilder::Box(scene, "Btn_SoundUpdate", &menuObject.transform, {0, 60},
                                           {100, 90}, {0.5f, 0.0f});
  sound.AddComponent<zen::Image>(kShade, rounded);
  sound.AddComponent<zen::Button>().AddListener(menu, "SoundUpdate");
  zen::SceneObject& on = UiBuilder::Box(scene, "m_SoundOn", &sound.transform, {0, 0}, {100, 100});
  UiBuilder::Label(scene, "Face", &on.transform, {0, 0}, {100, 90}, "SOUND", 24.0f).raycastTarget =
      false;
  zen::SceneObject& off = UiBuilder::Box(scene, "m_SoundOff", &sound.transform, {0, 0}, {100, 100});
  UiBuilder::Label(scene, "Face", &off.transform, {0, 0}, {100, 90}, "MUTED", 24.0f,
                   {0.7f, 0.7f, 0.7f, 1.0f})
      .raycastTarget = false;
  off.SetActive(false);
  menu.m_SoundMore.push_back(sound.Handle());
  menu.m_SoundOn = on.Handle();
  menu.m_SoundOff = off.Handle();

  // The rewarded video for coins, the game-service screens and the house ad.
  MenuServicesUi::Build(scene, menu, *canvas);

  // The loading panel covers everything while a match is being loaded.
  zen::SceneObject& loading = UiBuilder::Overlay(scene, "m_LoadingMenu", canvas);
  loading.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.75f));
  UiBuilder::Label(scene, "Text", &loading.transform, {0, 0}, {500, 100}, "LOADING...", 56.0f);
  loading.SetActive(false);
  menu.m_LoadingMenu = loading.Handle();
  UiBuilder::SaveNoticeLine(scene, canvas);
}

}  // namespace zentoro
