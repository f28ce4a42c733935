/*
 * Makes the templates for four service controllers. Each template pairs a name with a function
 * that fills the root object it is given: it sets the tag, then adds the controller. Three of them
 * stop there; the social one also builds a reward popup under its own root, so the popup belongs
 * to the controller's object and not to a menu screen. The controller receives the popup's parts
 * through its fields, and the popup's button calls back into the controller.
 */
#include "content/services/ServiceTemplates.h"

#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/Tags.h"
#include "game/services/FBController.h"
#include "game/services/GameServicesController.h"
#include "game/services/HeyzapController.h"
#include "game/services/USController.h"

namespace zentoro {

namespace {

// The reward popup of the social challenge controller: a card over a shade, with the
// ball content or the coin content and a button that closes it. Its canvas draws above
// the screens.
void BuildRewardPopup(zen::SceneObject& root, USController& social) {
  zen::Scene& scene = *root.GetScene();
  auto rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  auto disc = zen::TextureFactory::SoftDisc(64, 0.92f);
  zen::SceneObject& canvasObject = scene.CreateObject("RewardCanvas", &root.transform);
  canvasObject.AddComponent<zen::Canvas>().sortOrder = 50;
  canvasObject.AddComponent<zen::UiRect>().stretch = true;

  zen::SceneObject& popup = UiBuilder::Overlay(scene, "m_RewardUI", &canvasObject.transform);
  popup.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  zen::SceneObject& card = UiBuilder::Box(scene, "Card", &popup.transform, {0, 20}, {440, 440});
  UiBuilder::Picture(card, glm::vec4(0.08f, 0.28f, 0.12f, 1.0f),
                     zen::TextureFactory::RoundedRect(110, 110, 6));
  UiBuilder::Label(scene, "Title", &card.transform, {0, 160}, {400, 80}, "REWARD!", 60.0f, kGold);

  // The ball and coin contents fill the same part of the card, with both labels at -85, so they
  // would overlap if shown together.
  zen::SceneObject& ball = UiBuilder::Overlay(scene, "m_BallRewardUI", &card.transform);
  UiBuilder::Picture(UiBuilder::Box(scene, "Ball", &ball.transform, {0, 20}, {140, 140}),
                     glm::vec4(1.0f), disc);
  UiBuilder::Label(scene, "Label", &ball.transform, {0, -85}, {400, 60}, "NEW BALL", 40.0f);

  zen::SceneObject& coins = UiBuilder::Overlay(scene, "m_CoinsRewardUI", &card.transform);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &coins.transform, {-80, 20}, {90, 90}), kGold,
                     disc);
  zen::Text& amount =
      UiBuilder::Label(scene, "m_CoinsTxt", &coins.transform, {40, 20}, {200, 90}, "0", 72.0f);
  UiBuilder::Label(scene, "Label", &coins.transform, {0, -85}, {400, 60}, "COINS", 40.0f);

  // The button spans -208 to -122 on a card that ends at -220, and the labels above it end at
  // -115. A taller button or a lower label soon makes them touch.
  zen::SceneObject& close =
      UiBuilder::Box(scene, "Btn_CloseReward", &card.transform, {0, -165}, {260, 86});
  close.AddComponent<zen::Image>(glm::vec4(0.25f, 0.7f, 0.3f, 1.0f), rounded);
  close.AddComponent<zen::Button>().AddListener(social, "CloseReward");
  UiBuilder::Label(scene, "Caption", &close.transform, {0, 0}, {240, 80}, "GREAT", 40.0f);

  // The contents are switched off separately from the popup, so turning on m_RewardUI alone shows
  // just the title and the button. One of the two contents has to be turned on with it.
  ball.SetActive(false);
  coins.SetActive(false);
  popup.SetActive(false);
  social.m_RewardUI = popup.Handle();
  social.m_BallRewardUI = ball.Handle();
  social.m_CoinsRewardUI = coins.Handle();
  social.m_CoinsTxt = amount.Object().GetRef<zen::Text>();
}

}  // namespace

// The controller is added before the popup is built because the close button's listener needs it
// as its target.
zen::TemplateRef ServiceTemplates::Social() {
  return zen::MakeTemplate("USocial", [](zen::SceneObject& root) {
    root.SetTag(tags::USocial);
    BuildRewardPopup(root, root.AddComponent<USController>());
  });
}

zen::TemplateRef ServiceTemplates::Facebook() {
  return zen::MakeTemplate("FBController", [](zen::SceneObject& root) {
    root.SetTag(tags::FBController);
    root.AddComponent<FBController>();
  });
}

// The object's name and tag differ from the component's type here, so a search by tag has to ask
// the object for HeyzapController.
zen::TemplateRef ServiceTemplates::Ads() {
  return zen::MakeTemplate("AdsController", [](zen::SceneObject& root) {
    root.SetTag(tags::AdsController);
    root.AddComponent<HeyzapController>();
  });
}

zen::TemplateRef ServiceTemplates::GameServices() {
  return zen::MakeTemplate("GameServices", [](zen::SceneObject& root) {
    root.SetTag(tags::GameServices);
    root.AddComponent<GameServicesController>();
  });
}

}  // namespace zentoro
