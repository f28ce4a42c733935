/*
 * Builds two groups of hidden panels on the menu's canvas and wires them to their controllers: the
 * result popups of the rewarded video and the full-screen house-ad wall. Each group hangs from a
 * holder that carries the controller and is left active, while the panels below it start inactive.
 * Objects are made first, then switched off, then handed to the controller's fields as handles or
 * refs, through which the controller reaches them later.
 */
#include "content/menu/MenuServicesUi.h"

#include "content/looks/PromoClip.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/screens/MenuController.h"
#include "game/services/HouseAdController.h"
#include "game/services/OfferContentFeed.h"
#include "game/services/RewardedVideoOffer.h"

namespace zentoro {

namespace {

using Texture = std::shared_ptr<zen::Texture>;

const glm::vec4 kGreen{0.25f, 0.7f, 0.3f, 1.0f};

zen::Button& ButtonBox(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                       glm::vec2 at, glm::vec2 size, glm::vec4 color, const Texture& rounded,
                       const std::string& caption, float fontSize,
                       glm::vec2 anchor = {0.5f, 0.5f}) {
  zen::SceneObject& o = UiBuilder::Box(scene, name, parent, at, size, anchor);
  o.AddComponent<zen::Image>(color, rounded);
  auto& button = o.AddComponent<zen::Button>();
  // With raycastTarget left on, the caption could take the press meant for the button beneath it.
  // Its box is the button's size less 8 by 6, so a 280 by 90 button leaves 272 by 84 for the text.
  if (!caption.empty())
    UiBuilder::Label(scene, "Caption", &o.transform, {0, 0}, size - glm::vec2(8, 6), caption,
                     fontSize)
        .raycastTarget = false;
  return button;
}

// A popup over a shade that takes every press, with a card in the middle.
zen::SceneObject& Popup(zen::Scene& scene, const std::string& name, zen::Transform& parent,
                        zen::SceneObject*& card) {
  // The panel is returned and the card comes back through the reference, because callers put
  // content on the card but show and hide the whole panel.
  zen::SceneObject& panel = UiBuilder::Overlay(scene, name, &parent);
  panel.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  card = &UiBuilder::Box(scene, "Card", &panel.transform, {0, 20}, {460, 420});
  UiBuilder::Picture(*card, glm::vec4(0.08f, 0.28f, 0.12f, 1.0f),
                     zen::TextureFactory::RoundedRect(115, 105, 6));
  return panel;
}

RewardedVideoOffer& BuildVideoOffer(zen::Scene& scene, MenuController& menu, zen::Transform& canvas,
                                    const Texture& rounded, const Texture& disc) {
  zen::SceneObject& holder = UiBuilder::Overlay(scene, "VideoOffer", &canvas);
  auto& offer = holder.AddComponent<RewardedVideoOffer>();

  zen::SceneObject* card = nullptr;
  zen::SceneObject& reward = Popup(scene, "m_VideoRewardPopup", holder.transform, card);
  UiBuilder::Label(scene, "Title", &card->transform, {0, 140}, {420, 80}, "THANKS!", 60.0f, kGold);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &card->transform, {-70, 30}, {90, 90}), kGold,
                     disc);
  // The amount is fixed text, like the 10 in the other popup's second line. Neither is read from
  // the menu, so a change to what AddCoinsFromADS adds needs both edited.
  UiBuilder::Label(scene, "Amount", &card->transform, {40, 30}, {180, 90}, "+10", 72.0f);
  zen::Button& collect = ButtonBox(scene, "Btn_AddCoinsFromADS", &card->transform, {0, -120},
                                   {280, 90}, kGreen, rounded, "COLLECT", 42.0f);
  // One press calls both the menu and the offer. The OK button of the other popup has only the
  // HidePopups listener, so closing that one never reaches the menu.
  collect.AddListener(menu, "AddCoinsFromADS");
  collect.AddListener(offer, "HidePopups");
  reward.SetActive(false);

  // This reuses card: from here on it points at the second popup's card, so content for the first
  // has to be added above.
  zen::SceneObject& incomplete = Popup(scene, "m_VideoIncompletePopup", holder.transform, card);
  UiBuilder::Label(scene, "Title", &card->transform, {0, 140}, {420, 80}, "NO REWARD", 56.0f,
                   kGold);
  UiBuilder::Label(scene, "Line1", &card->transform, {0, 50}, {420, 50}, "Watch the whole video",
                   32.0f);
  UiBuilder::Label(scene, "Line2", &card->transform, {0, 5}, {420, 50}, "to earn 10 coins", 32.0f);
  ButtonBox(scene, "Btn_HidePopups", &card->transform, {0, -120}, {220, 90}, kGreen, rounded, "OK",
            42.0f)
      .AddListener(offer, "HidePopups");
  incomplete.SetActive(false);

  offer.m_RewardPopup = reward.Handle();
  offer.m_IncompletePopup = incomplete.Handle();
  return offer;
}

void BuildHouseAd(zen::Scene& scene, zen::Transform& canvas, const Texture& rounded) {
  zen::SceneObject& holder = UiBuilder::Overlay(scene, "HouseAd", &canvas);
  auto& ad = holder.AddComponent<HouseAdController>();
  // The feed needs a ref to the controller on the same holder, so the controller is added first.
  holder.AddComponent<OfferContentFeed>().target = holder.GetRef<HouseAdController>();

  zen::SceneObject& wall = UiBuilder::Overlay(scene, "OfferWall", &holder.transform);
  wall.AddComponent<zen::Image>(glm::vec4(0.03f, 0.05f, 0.1f, 0.96f));
  UiBuilder::Label(scene, "More", &wall.transform, {0, 400}, {560, 50}, "MORE GAMES FROM US", 30.0f,
                   glm::vec4(0.6f, 0.75f, 1.0f, 1.0f));
  // Heights from the bottom: the clip 300 to 860, the title 255, the play button 112 to 208,
  // clear of the banner along the bottom edge.
  zen::SceneObject& frame = UiBuilder::Box(scene, "Frame", &wall.transform, {0, 100}, {460, 560});
  UiBuilder::Picture(frame, glm::vec4(1.0f), zen::TextureFactory::RoundedRect(125, 155, 4));
  zen::SceneObject& view = UiBuilder::Box(scene, "VideoView", &frame.transform, {0, 0}, {444, 544});
  auto& picture = UiBuilder::Picture(view, glm::vec4(1.0f));
  picture.SetEnabled(false);  // shown once the clip plays
  auto& player = holder.AddComponent<zen::VideoPlayer>();
  player.pictureSize = {PromoClip::kWidth, PromoClip::kHeight};
  player.clipLength = 2.4f;
  zen::Ref<zen::VideoPlayer> self = holder.GetRef<zen::VideoPlayer>();
  // The url is read on each call, so one set after this build is still used. The painter keeps a
  // ref and tests it; once the player is gone, Paint gets an empty string.
  player.painter = [self](zen::Texture& t, double seconds) {
    PromoClip::Paint(t, seconds, self ? self->url : std::string());
  };
  zen::Text& title = UiBuilder::Label(scene, "LabelTitle", &wall.transform, {0, -225}, {560, 70},
                                      "", 54.0f, kGold);
  // Offsets count from the middle, which the heights above put at 480: a centre at -320 is 160 up,
  // and a height of 96 gives 112 to 208.
  zen::Button& play = ButtonBox(scene, "Btn_ActionPlay", &wall.transform, {0, -320}, {320, 96},
                                kGreen, rounded, "PLAY NOW", 46.0f);
  zen::Button& close =
      ButtonBox(scene, "Btn_ActionClose", &wall.transform, {-20, -20}, {80, 80},
                glm::vec4(0.2f, 0.2f, 0.25f, 1.0f), rounded, "X", 40.0f, {1.0f, 1.0f});
  // Anchor and pivot are both the top right corner, so the button stops 20 short of each edge.
  // With a centred pivot the same offset would push 20 of its 80 units off the wall.
  close.Object().GetComponent<zen::UiRect>()->pivot = {1.0f, 1.0f};
  wall.SetActive(false);

  ad.OfferWall = wall.Handle();
  ad.VideoView = view.GetRef<zen::Image>();
  ad.LabelTitle = title.Object().GetRef<zen::Text>();
  ad.CloseButton = close.Object().GetRef<zen::Button>();
  ad.PlayButton = play.Object().GetRef<zen::Button>();
  ad.Video = self;
}

}  // namespace

void MenuServicesUi::Build(zen::Scene& scene, MenuController& menu, zen::Transform& canvas,
                           zen::Button& watch) {
  Texture rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  Texture disc = zen::TextureFactory::SoftDisc(64, 0.92f);
  RewardedVideoOffer& offer = BuildVideoOffer(scene, menu, canvas, rounded, disc);
  // The link runs both ways, the offer holding the caller's button and the button calling the
  // offer, so the offer has to be built first.
  offer.m_WatchButton = watch.Object().GetRef<zen::Button>();
  watch.AddListener(offer, "Watch");
  BuildHouseAd(scene, canvas, rounded);
}

}  // namespace zentoro
