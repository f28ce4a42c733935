/*
 * Builds the shop panel as a tree of UI objects and wires it to a ShopController added to the
 * host. For each section BuildSection makes a masked, scrolling strip of cards; Card ties a card's
 * focus point to its look and to the section's ScrollFocusController, and a preview fills the
 * middle. Build then hands the views, card lists, action buttons and tabs to the controller.
 * Views, tabs and cards are found by section and item number, so the order of creation matters.
 * The panel is hidden as the last step.
 */
#include "content/ui/ShopCanvas.h"

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/Catalogue.h"
#include "content/looks/BallLook.h"
#include "content/looks/FigureLook.h"
#include "content/looks/StadiumLook.h"
#include "content/ui/FigurePreview.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusPoint.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollMover.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiModel.h"
#include "engine/ui/UiRect.h"
#include "game/economy/ScrollFocusController.h"
#include "game/economy/ShopController.h"
#include "game/field/BallVariator.h"

namespace zentoro {

namespace {

using Texture = std::shared_ptr<zen::Texture>;

const glm::vec4 kCard{0.10f, 0.30f, 0.16f, 0.96f};
const glm::vec4 kCardFocus{0.16f, 0.46f, 0.24f, 1.0f};

// Heights from the bottom of the screen: the carousel 365 to 765, the action button 253 to
// 357, the section tabs 33 to 117, lifted to 168 to 252 by a banner.
constexpr glm::vec2 kViewport{640, 400};
// Cards beside the focused one peek in: shrunk to 0.84, a card is 243.6 wide with its centre 310
// from the middle, so its inner edge lies 188.2 out and about 132 of the viewport's 320 on that
// side show it.
constexpr glm::vec2 kCardSize{290, 360};
constexpr float kSpacing = 310.0f;
constexpr float kUnfocused = 0.84f;

struct ShopLooks {
  Texture rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  Texture card = zen::TextureFactory::RoundedRect(72, 100, 14);
  Texture disc = zen::TextureFactory::SoftDisc(64, 0.92f);
  Texture stand = zen::TextureFactory::SoftDisc(64, 0.6f);
};

// Indexed by section number. The same number picks the category, the catalogue tables, the
// preview, the view and the tab, so reordering the names alone would mislabel them.
const char* const kSectionNames[3] = {"BALLS", "STADIUMS", "GUARDS"};

// A card's emphasis follows its focus: full size and lit in the middle, smaller and dim
// beside it.
void WireFocus(zen::SceneObject& card, zen::Image& face, zen::FocusPoint& point) {
  // Cards start in the unfocused look without waiting for an event, matching what onFocusLost
  // restores; the face already has kCard from Card.
  card.transform.SetLocalScale(glm::vec3(kUnfocused, kUnfocused, 1.0f));
  // The callbacks keep handles, not references, and test them, so an event that arrives after the
  // card is destroyed does nothing.
  auto cardRef = card.Handle();
  auto faceRef = face.Object().GetRef<zen::Image>();
  point.onFocus.push_back([cardRef, faceRef] {
    if (cardRef) cardRef->transform.SetLocalScale(glm::vec3(1.0f));
    if (faceRef) faceRef->color = kCardFocus;
  });
  point.onFocusLost.push_back([cardRef, faceRef] {
    if (cardRef) cardRef->transform.SetLocalScale(glm::vec3(kUnfocused, kUnfocused, 1.0f));
    if (faceRef) faceRef->color = kCard;
  });
}

// One product card at position `index` of its carousel's strip.
zen::SceneObject& Card(zen::Scene& scene, const ShopLooks& looks, zen::Transform& strip,
                       const std::string& name, int index, const std::string& caption, int price,
                       ScrollFocusController& carousel) {
  // The terms 175 + 145 put card 0 in the middle of the 640-wide viewport, at 320; card 2 lands at
  // 320 + 2 * 310 = 940 from the strip's left edge.
  zen::SceneObject& card =
      UiBuilder::Box(scene, name, &strip,
                     {(kViewport.x - kCardSize.x) / 2 + kCardSize.x / 2 + index * kSpacing, 0},
                     kCardSize, {0.0f, 0.5f});
  zen::Image& face = card.AddComponent<zen::Image>(kCard, looks.card);
  UiBuilder::Label(scene, "Name", &card.transform, {0, 145}, {270, 50}, caption, 34.0f);
  UiBuilder::Label(scene, "Price", &card.transform, {0, -150}, {270, 40},
                   price > 0 ? std::to_string(price) : "FREE", 28.0f, kGold);
  auto& point = card.AddComponent<zen::FocusPoint>();
  WireFocus(card, face, point);
  // Appended in card order, so a focus point's place in the list is the item number.
  carousel.focusPoints.push_back(card.GetRef<zen::FocusPoint>());
  return card;
}

// A ball on its stand: a shop preview (BallVariator) left at ball 0, as the shop numbers its
// previews by their cards when it is created. The two small balls stand smaller.
void BallPreview(zen::Scene& scene, const ShopLooks& looks, zen::Transform& card, int item) {
  zen::SceneObject& stand = UiBuilder::Box(scene, "Stand", &card, {0, -88}, {170, 46});
  UiBuilder::Picture(stand, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), looks.stand);
  zen::SceneObject& ball = UiBuilder::Box(scene, "BallPreview", &card, {0, 10}, {190, 190});
  // Dress has to come first: the lines below fetch the mesh renderer and filter from the ball and
  // do not add them. All items begin as ball 0, and only the scale already follows the item.
  BallLook::Dress(ball, 0);
  ball.GetComponent<zen::MeshRenderer>()->castShadowBlob = false;
  ball.transform.SetLocalScale(glm::vec3(Catalogue::BallScale(item)));
  ball.transform.SetLocalEulerAngles({20, 30, 0});
  ball.AddComponent<zen::UiModel>();
  auto& variator = ball.AddComponent<BallVariator>();
  variator.m_VariatorType = VariatorType::Shop;
  variator.m_BallMeshes = BallLook::Meshes();
  variator.m_Materials = BallLook::Materials();
  variator.m_MeshFilter = ball.GetRef<zen::MeshFilter>();
  variator.m_MeshRenderer = ball.GetRef<zen::MeshRenderer>();
}

void StadiumPreview(zen::Scene& scene, zen::Transform& card, int stadium) {
  zen::SceneObject& picture = UiBuilder::Box(scene, "Postcard", &card, {0, -5}, {256, 192});
  UiBuilder::Picture(picture, glm::vec4(1.0f), StadiumLook::Postcard(stadium));
}

// A wall player of the kind with its goalkeeper behind, as they stand in the field.
void GuardPreview(zen::Scene& scene, zen::Transform& card, int kind) {
  auto figure = [&](const char* name, FigureLook::Role role, glm::vec2 at, glm::vec2 size) {
    zen::SceneObject& o = UiBuilder::Box(scene, name, &card, at, size);
    o.AddComponent<zen::MeshFilter>();
    o.AddComponent<FigurePreview>(kind, role);  // the mesh, once the card shows
    o.AddComponent<zen::MeshRenderer>(FigureLook::Skin());
    o.transform.SetLocalEulerAngles({0, 200, 0});
    auto& model = o.AddComponent<zen::UiModel>();
    model.fit = zen::UiModel::Fit::Bounds;
    model.fill = 1.0f;
  };
  // The keeper is created before the wall player, so it lies behind where their boxes overlap,
  // from x 7 to 37.
  figure("KeeperPreview", FigureLook::Role::Keeper, {62, 22}, {110, 165});
  figure("GuardPreview", FigureLook::Role::Wall, {-38, -10}, {150, 225});
}

struct Section {
  zen::SceneObject* view = nullptr;
  std::vector<zen::ObjectRef> cards;
};

// Puts the carousel controller on the view and the scrolling parts on the viewport inside it, so
// switching the view off takes the whole section with it. The scroll view and mover must exist
// before the controller is given refs to them.
Section BuildSection(zen::Scene& scene, const ShopLooks& looks, zen::Transform& views,
                     int section) {
  const ShopProdType category = ShopController::kSectionCategory[section];
  zen::SceneObject& view =
      UiBuilder::Overlay(scene, std::string("View_") + kSectionNames[section], &views);
  zen::SceneObject& viewport =
      UiBuilder::Box(scene, "Carousel", &view.transform, {0, 0}, kViewport);
  // A clear picture so that presses between the cards still drag the list.
  viewport.AddComponent<zen::Image>(glm::vec4(0.0f));
  viewport.AddComponent<zen::UiMask>();
  auto& scroll = viewport.AddComponent<zen::ScrollView>();
  scroll.decelerationRate = 0.05f;
  auto& mover = viewport.AddComponent<zen::ScrollMover>();
  mover.duration = 0.3f;

  // Section 0 is balls, 1 stadiums and anything else guards. The same chain picks names and prices
  // below, which need an entry for each index under this count.
  const int count = section == 0   ? Catalogue::kBallCount
                    : section == 1 ? Catalogue::kStadiumCount
                                   : Catalogue::kGuardCount;
  // One viewport width plus a step for each further card leaves exactly enough travel to centre
  // the last one. With 3 cards the strip is 640 + 2 * 310 = 1260 wide, can scroll 620, and brings
  // the last card's centre from 940 to 320.
  zen::SceneObject& strip =
      UiBuilder::Box(scene, "Strip", &viewport.transform, {0, 0},
                     {kViewport.x + (count - 1) * kSpacing, kCardSize.y}, {0.0f, 0.5f});
  // Anchor and pivot both sit on the left edge, so at position 0 the strip starts flush with the
  // viewport and card 0 is centred.
  strip.GetComponent<zen::UiRect>()->pivot = {0.0f, 0.5f};
  scroll.content = strip.Handle();

  auto& carousel = view.AddComponent<ScrollFocusController>();
  carousel.m_CurrentObject = category;
  carousel.scrollRect = viewport.GetRef<zen::ScrollView>();
  carousel.scrollMover = viewport.GetRef<zen::ScrollMover>();

  Section out;
  out.view = &view;
  for (int i = 0; i < count; ++i) {
    const auto& names = section == 0   ? Catalogue::BallNames()
                        : section == 1 ? Catalogue::StadiumNames()
                                       : Catalogue::GuardNames();
    const auto& prices = section == 0   ? Catalogue::BallPrices()
                         : section == 1 ? Catalogue::StadiumPrices()
                                        : Catalogue::GuardPrices();
    zen::SceneObject& card =
        Card(scene, looks, strip.transform, std::string("Card_") + std::to_string(i), i, names[i],
             prices[i], carousel);
    if (section == 0) BallPreview(scene, looks, card.transform, i);
    if (section == 1) StadiumPreview(scene, card.transform, i);
    if (section == 2) GuardPreview(scene, card.transform, i);
    out.cards.push_back(card.Handle());
  }
  return out;
}

zen::Button& WideButton(zen::Scene& scene, const ShopLooks& looks, const std::string& name,
                        zen::Transform* parent, glm::vec2 at, glm::vec2 size, glm::vec4 color,
                        glm::vec2 anchor = {0.5f, 0.5f}) {
  zen::SceneObject& o = UiBuilder::Box(scene, name, parent, at, size, anchor);
  // Added directly rather than through UiBuilder::Picture, whose images let presses pass; a button
  // needs one that takes them.
  o.AddComponent<zen::Image>(color, looks.rounded);
  return o.AddComponent<zen::Button>();
}

}  // namespace

ShopCanvas::Parts ShopCanvas::Build(zen::Scene& scene, zen::Transform& parent,
                                    zen::SceneObject& host, zen::Component& closer,
                                    const std::string& closeMethod, bool inMatch) {
  const ShopLooks looks;
  Parts parts;
  zen::SceneObject& panel = UiBuilder::Overlay(scene, "m_ShopMenu", &parent);
  panel.AddComponent<zen::Image>(glm::vec4(0.02f, 0.06f, 0.03f, inMatch ? 0.92f : 0.7f));
  parts.panel = panel.Handle();

  auto& shop = host.AddComponent<ShopController>();
  // Switched off directly after it is added, before its fields are filled in below. It sits on the
  // host, so hiding the panel alone would not disable it.
  shop.SetEnabled(false);
  parts.shop = &shop;
  shop.m_ShopMenu = panel.Handle();

  if (inMatch) {
    // Child 0: the backdrop; child 1: the coin counter (its child 2 is the balance).
    UiBuilder::Picture(UiBuilder::Overlay(scene, "Backdrop", &panel.transform),
                       glm::vec4(0.05f, 0.2f, 0.1f, 0.5f));
    zen::SceneObject& counter = UiBuilder::Box(scene, "m_ShopCoinCounter", &panel.transform,
                                               {-130, -70}, {220, 70}, {1.0f, 1.0f});
    UiBuilder::Picture(UiBuilder::Overlay(scene, "Shade", &counter.transform), kLightShade,
                       looks.rounded);
    UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &counter.transform, {-70, 0}, {46, 46}), kGold,
                       looks.disc);
    UiBuilder::Label(scene, "Balance", &counter.transform, {25, 0}, {150, 60}, "0", 42.0f);
    parts.coinCounter = counter.Handle();
  }

  // The top bar: the section's title and the close button.
  zen::SceneObject& top =
      UiBuilder::Box(scene, "TopBar", &panel.transform, {0, -120}, {640, 200}, {0.5f, 1.0f});
  shop.m_TitleTxt = UiBuilder::Label(scene, "m_TitleTxt", &top.transform, {0, -20}, {420, 90},
                                     "BALLS", 68.0f, kGold)
                        .Object()
                        .GetRef<zen::Text>();
  zen::Button& close = WideButton(scene, looks, "Btn_CloseShop", &top.transform, {-255, 50},
                                  {90, 90}, glm::vec4(0.75f, 0.25f, 0.2f, 1.0f));
  UiBuilder::Label(scene, "Label", &close.Object().transform, {0, 2}, {80, 80}, "X", 48.0f);
  // Bound by method name, so renaming the handler means changing the string passed in as well.
  close.AddListener(closer, closeMethod);

  // The views, one per section; the first shows.
  zen::SceneObject& views =
      UiBuilder::Box(scene, "Views", &panel.transform, {0, 85}, {640, kViewport.y});
  std::vector<Section> sections;
  for (int s = 0; s < 3; ++s) {
    sections.push_back(BuildSection(scene, looks, views.transform, s));
    shop.m_ShopViews.push_back(sections.back().view->Handle());
    if (s > 0) sections.back().view->SetActive(false);
  }
  shop.m_BallProductsGO = sections[0].cards;
  shop.m_StadiumProductsGO = sections[1].cards;
  shop.m_ObstaclesProductsGO = sections[2].cards;

  // The bottom bar: the action for the product in focus above the section tabs.
  zen::SceneObject& bottom =
      UiBuilder::Box(scene, "BottomBar", &panel.transform, {0, 0}, {640, 380}, {0.5f, 0.0f});
  // With the pivot on the bottom edge the bar spans 0 to 380, so its children's offsets are
  // heights above the screen edge: the actions, 104 high and centred at 305, cover 253 to 357.
  bottom.GetComponent<zen::UiRect>()->pivot = {0.5f, 0.0f};
  zen::SceneObject& actions =
      UiBuilder::Box(scene, "Actions", &bottom.transform, {0, 305}, {340, 104}, {0.5f, 0.0f});
  zen::Button& buy = WideButton(scene, looks, "Btn_PurchaseButtonClicked", &actions.transform,
                                {0, 0}, {340, 104}, glm::vec4(0.2f, 0.68f, 0.28f, 1.0f));
  UiBuilder::Label(scene, "Price", &buy.Object().transform, {30, 0}, {200, 90}, "0", 50.0f);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &buy.Object().transform, {-95, 0}, {50, 50}),
                     kGold, looks.disc);
  buy.AddListener(shop, "PurchaseButtonClicked");
  UiBuilder::Shine(buy.Object());
  zen::Button& equip = WideButton(scene, looks, "Btn_EquipButtonClicked", &actions.transform,
                                  {0, 0}, {340, 104}, glm::vec4(0.18f, 0.45f, 0.85f, 1.0f));
  UiBuilder::Label(scene, "Label", &equip.Object().transform, {0, 0}, {320, 90}, "EQUIP", 50.0f);
  equip.AddListener(shop, "EquipButtonClicked");
  // A plain picture without a Button, so it takes no presses. Buy, equip and this marker share one
  // spot and size; two of them showing at once would cover each other.
  zen::SceneObject& inUse = UiBuilder::Box(scene, "InUse", &actions.transform, {0, 0}, {340, 104});
  UiBuilder::Picture(inUse, glm::vec4(0.3f, 0.3f, 0.32f, 0.9f), looks.rounded);
  UiBuilder::Label(scene, "Label", &inUse.transform, {0, 0}, {320, 90}, "IN USE", 46.0f, kGold);
  shop.m_ShopBtns = {buy.Object().Handle(), equip.Object().Handle(), inUse.Handle()};
  shop.DisableBtns();

  for (int s = 0; s < 3; ++s) {
    zen::Button& tab = WideButton(scene, looks, "Btn_UpdateSection_" + std::to_string(s),
                                  &bottom.transform, {-205.0f + 205.0f * s, 75}, {190, 84},
                                  glm::vec4(0.95f, 0.55f, 0.1f, 1.0f), {0.5f, 0.0f});
    UiBuilder::Label(scene, "Label", &tab.Object().transform, {0, 0}, {180, 70}, kSectionNames[s],
                     s == 1 ? 28.0f : 32.0f);
    // Tab 0 starts at the big scale to agree with view 0, the one left active.
    tab.GetTransform().SetLocalScale(s == 0 ? shop.m_BigScale : shop.m_SmallScale);
    auto shopRef = host.GetRef<ShopController>();
    // The number is captured by value because each tab needs its own after the loop has ended; the
    // ref is tested in case the controller has gone.
    tab.AddListener([shopRef, s] {
      if (shopRef) shopRef->UpdateSection(s);
    });
    shop.m_ShopButtons.push_back(tab.Object().GetRef<zen::Button>());
  }
  panel.SetActive(false);
  return parts;
}

}  // namespace zentoro
