/*
 * Drives the shop inside the real menu: buying, equipping, switching sections, ball previews and
 * the carousels that choose the product. The tests set the shared player data of
 * InventoryController directly, act through ShopController calls or through taps, drags and the
 * wheel, then read the outcome from item flags, buttons, sounds and the saved record. UpdateButton
 * picks the product that a purchase or equip click acts on, so it has to run first. The carousel
 * tests build their own MenuWorld instead of using the fixture, and there the centred card picks
 * the product.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/looks/BallLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusPoint.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ScrollFocusController.h"
#include "game/economy/ShopController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallVariator.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;
using zentest::MenuWorld;

// Takes a pointer to member, so the slot is looked up in the current bank on each call. A slot
// without properties or without a source counts as not playing.
bool Playing(SoundProperties* SoundController::*slot) {
  SoundProperties* s = SoundController::instance->*slot;
  return s && s->m_AudioSource && s->m_AudioSource->IsPlaying();
}

// Silences each filled slot, so that a later Playing() can only report a sound started after this
// call.
void StopSounds() {
  for (const auto& slot : SoundController::Slots())
    if (SoundProperties* s = SoundController::instance->*(slot.slot)) s->Stop();
}

// The saved text exactly as the store holds it. Two equal results around an action mean that the
// action left the stored contents as they were.
std::string Record() {
  return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey);
}

// The menu's real shop, opened.
class Shop : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so shop() may dereference
  // the instance without a check of its own.
  void SetUp() override {
    world = std::make_unique<MenuWorld>();
    world->Tap("Btn_OpenShop");
    world->Frames(1);
    ASSERT_NE(ShopController::instance, nullptr);
    ASSERT_TRUE(MenuWorld::Shows("m_ShopMenu"));
  }
  ShopController& shop() { return *ShopController::instance; }
  std::unique_ptr<MenuWorld> world;
};

// One ball, three starting points: 120 coins pay the price of 100 and leave 20, 99 coins are one
// short and change nothing, and an item already owned costs nothing even though 500 coins would
// cover it.
TEST_F(Shop, BuyingTakesThePriceOwnsTheItemAndPutsItInUse) {
  struct Case {
    const char* what;
    int balance;
    int item;    // ball; its catalogue price
    bool owned;  // before
    int balanceAfter;
    bool bought;
    // Both are false for the owned ball: a purchase click on it makes neither the buying sound nor
    // the refusal click.
    bool buySound, clickSound;
  };
  // Ball 11 costs 100; ball 0 is free and owned.
  ASSERT_EQ(IC::m_PlayerData.m_Balls[11].m_Price, 100);
  // The last case would expose a second charge: the balance has to stay at 500 rather than drop to
  // 400.
  const Case cases[] = {
      {"120 for 100", 120, 11, false, 20, true, true, false},
      {"99 for 100", 99, 11, false, 99, false, false, true},
      {"owned and affordable", 500, 11, true, 500, false, false, false},
  };
  for (const Case& c : cases) {
    // Puts each case back to ball 0 owned and in use, with the prices kept. Without this the ball
    // bought in the first case would still be owned and equipped in the second.
    for (size_t i = 0; i < IC::m_PlayerData.m_Balls.size(); ++i)
      IC::m_PlayerData.m_Balls[i] = {IC::m_PlayerData.m_Balls[i].m_Price, i == 0, i == 0};
    IC::m_PlayerData.m_Balls[c.item].m_IsPurchased = c.owned;
    IC::m_ObsCoins = c.balance;
    // Saved before the snapshot is taken, so the stored text already holds this case's flags and
    // balance, and a later difference can only come from the click.
    IC::Save();
    const std::string before = Record();
    StopSounds();
    shop().UpdateButton(ShopProdType::Ball, c.item);
    // ShownAction() is 0 for the buy button, 1 for the equip button and 2 for the in-use marker.
    ASSERT_EQ(shop().ShownAction(), c.owned ? 1 : 0) << c.what;
    shop().PurchaseButtonClicked();
    const Item& bought = IC::m_PlayerData.m_Balls[c.item];
    EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), c.balanceAfter) << c.what;
    // For the owned ball this expects false: the purchase click does not equip it either, that is
    // left to the equip button.
    EXPECT_EQ(bought.m_IsEquiped, c.bought) << c.what;
    EXPECT_EQ(IC::m_PlayerData.m_Balls[0].m_IsEquiped, !c.bought) << c.what;
    EXPECT_TRUE(IC::m_PlayerData.m_Balls[0].m_IsPurchased) << c.what;
    EXPECT_EQ(Playing(&SoundController::m_BuySound), c.buySound) << c.what;
    EXPECT_EQ(Playing(&SoundController::m_ButtonClick), c.clickSound) << c.what;
    if (c.bought) {
      EXPECT_TRUE(bought.m_IsPurchased);
      EXPECT_EQ(shop().ShownAction(), 2) << "the in-use marker shows";
      EXPECT_NE(Record().find("\"m_Coins\":" + std::to_string(c.balanceAfter)), std::string::npos);
      EXPECT_EQ(InventoryController::GetCurrentItem(ShopProdType::Ball), c.item);
      // The balance text is read one frame later, once the menu has had a chance to pick up the
      // new value.
      world->Frames(1);
      EXPECT_EQ(world->Find("m_CoinsTxt")->GetComponent<zen::Text>()->text,
                std::to_string(c.balanceAfter))
          << "the menu's balance follows";
    } else {
      EXPECT_EQ(Record(), before) << c.what << ": nothing saved";
      EXPECT_EQ(bought.m_IsPurchased, c.owned) << c.what;
    }
  }
}

// The boundary of the affordability check: a price of 0 against a balance of 0 still counts as
// enough, and the balance must not go below zero.
TEST_F(Shop, AFreeItemNotOwnedIsBoughtWithNoCoins) {
  IC::m_PlayerData.m_Stadiums[1].m_Price = 0;
  IC::m_ObsCoins = 0;
  // Comes after the price change, because this call fills in the price text that is checked below.
  shop().UpdateButton(ShopProdType::Stadium, 1);
  ASSERT_EQ(shop().ShownAction(), 0);
  EXPECT_EQ(world->Find("Btn_PurchaseButtonClicked")
                ->transform.Find("Price")
                ->Object()
                .GetComponent<zen::Text>()
                ->text,
            "0");
  shop().PurchaseButtonClicked();
  EXPECT_TRUE(IC::m_PlayerData.m_Stadiums[1].m_IsPurchased);
  EXPECT_EQ(InventoryController::GetCurrentItem(ShopProdType::Stadium), 1);
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 0);
}

// Equipping has two outcomes here: an owned guard takes the flag from guard 0 and the record is
// saved, while a guard not owned changes neither flags nor record.
TEST_F(Shop, EquippingMovesTheInUseFlagToAnOwnedItemOnly) {
  auto& guards = IC::m_PlayerData.m_Obstacles;
  guards[3].m_IsPurchased = true;
  shop().UpdateButton(ShopProdType::Obstacle, 3);
  EXPECT_EQ(shop().ShownAction(), 1) << "owned, not in use: the equip button";
  StopSounds();
  shop().EquipButtonClicked();
  EXPECT_TRUE(guards[3].m_IsEquiped);
  EXPECT_FALSE(guards[0].m_IsEquiped);
  EXPECT_EQ(shop().ShownAction(), 2) << "the in-use marker replaces the equip button";
  // The opening bracket ties the match to the first entry of the list, so this proves that guard 0
  // was saved as owned but no longer in use.
  EXPECT_NE(Record().find("\"m_Obstacles\":[{\"m_Price\":0,\"m_IsPurchased\":true,"
                          "\"m_IsEquiped\":false}"),
            std::string::npos);
  EXPECT_TRUE(Playing(&SoundController::m_ObjectSelect));
  // An item not owned stays out of use; the selection sound still plays.
  const std::string before = Record();
  shop().UpdateButton(ShopProdType::Obstacle, 6);
  // Guard 3's selection sound may still be running. Without this stop the last check could pass on
  // that leftover.
  StopSounds();
  shop().EquipButtonClicked();
  EXPECT_FALSE(guards[6].m_IsEquiped);
  EXPECT_TRUE(guards[3].m_IsEquiped);
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(Playing(&SoundController::m_ObjectSelect));
}

// Sections 0, 1 and 2 are balls, stadiums and guards, and the same index selects the view, the tab
// button and the title.
TEST_F(Shop, ASectionShowsItsViewWithItsTabBigAndItsTitle) {
  shop().UpdateSection(2);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(shop().m_ShopViews[s]->ActiveSelf(), s == 2) << s;
    // The comparison is exact on all three axes, so the z of 8 on the small tabs is part of what
    // is pinned.
    glm::vec3 scale = shop().m_ShopButtons[s]->GetTransform().LocalScale();
    EXPECT_EQ(scale, s == 2 ? glm::vec3(1.2f) : glm::vec3(0.8f, 0.8f, 8.0f)) << s;
  }
  EXPECT_EQ(shop().m_TitleTxt->text, "GUARDS");
  EXPECT_EQ(shop().CurrentSection, 2);
  // Again: only the click.
  shop().m_TitleTxt->SetText("changed");
  // The planted title is a probe: if choosing the current section ran the whole switch again, the
  // text would be back to GUARDS.
  StopSounds();
  shop().UpdateSection(2);
  EXPECT_EQ(shop().m_TitleTxt->text, "changed");
  EXPECT_TRUE(Playing(&SoundController::m_ButtonClick));
  shop().UpdateSection(1);
  EXPECT_EQ(shop().m_TitleTxt->text, "STADIUMS");
  shop().UpdateSection(0);
  EXPECT_EQ(shop().m_TitleTxt->text, "BALLS");
}

// Card index, ball id, mesh and material must agree, otherwise a player would see one ball and buy
// another.
TEST_F(Shop, EachBallCardPreviewsItsOwnBallTumbling) {
  // Equal sizes are needed before a card index may be used to index the look tables below.
  ASSERT_EQ(shop().m_BallProductsGO.size(), BallLook::Meshes().size());
  for (int card : {0, 7, 33}) {
    zen::Transform* preview = shop().m_BallProductsGO[card]->transform.Find("BallPreview");
    ASSERT_NE(preview, nullptr) << card;
    auto* variator = preview->Object().GetComponent<BallVariator>();
    EXPECT_EQ(variator->m_ID, card);
    EXPECT_EQ(preview->Object().GetComponent<zen::MeshFilter>()->mesh, BallLook::Meshes()[card]);
    EXPECT_EQ(preview->Object().GetComponent<zen::MeshRenderer>()->SharedMaterial(),
              BallLook::Materials()[card]);
  }
  zen::Transform& shown = *shop().m_BallProductsGO[0]->transform.Find("BallPreview");
  // A copy, not a reference, since the preview goes on turning during the second that follows.
  const glm::quat before = shown.LocalRotation();
  world->Seconds(1.0f);
  // The dot product of two unit quaternions is 1 when the rotation is unchanged, so a gap above
  // 1e-6 shows that the ball turned.
  EXPECT_GT(std::fabs(glm::dot(before, shown.LocalRotation()) - 1.0f), 1e-6f) << "it tumbles";
}

TEST_F(Shop, HidingTheActionButtonsLeavesTheLastOneAlone) {
  // A fourth element: the code must never touch the last one.
  zen::SceneObject& extra = zen::Scene::Active().CreateObject("Extra");
  // Starts out disabled, so a call that wrongly reached it while enabling the others would show in
  // the final check.
  auto& extraButton = extra.AddComponent<zen::Button>();
  extraButton.interactable = false;
  // Runs before the extra object joins the list, so only the original entries get a button here.
  // The in-use marker needs one for index 2 to be checked like the rest.
  for (const auto& b : shop().m_ShopBtns) b->AddComponent<zen::Button>();  // the marker too
  shop().m_ShopBtns.push_back(extra.Handle());
  // Passing true turns interaction off and false turns it back on; the checks read that flag, not
  // whether the objects are visible.
  shop().HideShopBtns(true);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(shop().m_ShopBtns[i]->GetComponent<zen::Button>()->interactable) << i;
  shop().HideShopBtns(false);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(shop().m_ShopBtns[i]->GetComponent<zen::Button>()->interactable) << i;
  EXPECT_FALSE(extraButton.interactable);
}

// Where a carousel is: the catalogue index of the card in the middle of its viewport.
int CardInMiddle(const ScrollFocusController& carousel) {
  zen::ScrollView& view = *carousel.scrollRect;
  const float middle = zen::UiLayout::ScreenBox(view.Object()).Center().x;
  // A card counts only when its centre lies within half a pixel of the viewport's centre, so a
  // list that is still sliding normally matches none.
  for (size_t i = 0; i < carousel.focusPoints.size(); ++i)
    if (std::fabs(zen::UiLayout::ScreenBox(carousel.focusPoints[i]->Object()).Center().x - middle) <
        0.5f)
      return static_cast<int>(i);
  // No card is centred. The tests below read this as the list not having settled yet.
  return -1;
}

// Needs a live shop, and a section from 0 to 2 in the order balls, stadiums, guards.
ScrollFocusController& Carousel(int section) {
  return *ShopController::instance->m_ShopViews[section]->GetComponent<ScrollFocusController>();
}

// Clears the whole list first, so that exactly one item is in use afterwards. The index must lie
// within the list.
void EquipOwned(std::vector<Item>& list, int index) {
  for (Item& item : list) item.m_IsEquiped = false;
  list[index].m_IsPurchased = list[index].m_IsEquiped = true;
}

// The equipped items are handed to the world before the shop opens, since opening is the moment
// when a carousel looks for the item to centre.
TEST(ShopCarousels, EachOpensOnTheItemInUseAndTheButtonsFollowTheSection) {
  MenuWorld world([] {
    EquipOwned(IC::m_PlayerData.m_Balls, 7);
    EquipOwned(IC::m_PlayerData.m_Stadiums, 2);
    EquipOwned(IC::m_PlayerData.m_Obstacles, 5);
  });
  world.Tap("Btn_OpenShop");
  world.Frames(1);
  ShopController& shop = *ShopController::instance;
  // Position on screen, current focus point and focus state are checked separately, because they
  // could drift apart while each looks right alone.
  EXPECT_EQ(CardInMiddle(Carousel(0)), 7);
  EXPECT_EQ(Carousel(0).IndexOf(Carousel(0).current.Get()), 7);
  EXPECT_TRUE(Carousel(0).focusPoints[7]->HasFocus());
  EXPECT_EQ(shop.CurrentProduct, 7);
  EXPECT_EQ(shop.ShownAction(), 2) << "the equipped ball is in use";
  const struct {
    int section, inUse;
    ShopProdType category;
  } sections[] = {{1, 2, ShopProdType::Stadium}, {2, 5, ShopProdType::Obstacle}};
  for (const auto& s : sections) {
    // Builds the tab's object name, such as Btn_UpdateSection_1 for the stadiums.
    world.Tap("Btn_UpdateSection_" + std::to_string(s.section));
    world.Frames(1);
    EXPECT_EQ(CardInMiddle(Carousel(s.section)), s.inUse) << s.section;
    EXPECT_EQ(shop.CurrentProductType, s.category) << s.section;
    EXPECT_EQ(shop.CurrentProduct, s.inUse) << s.section;
    EXPECT_EQ(shop.ShownAction(), 2) << s.section;
  }
}

// Two ways of letting go: after a rest the list goes straight to the nearest card, while after a
// quick flick it coasts first and picks its card later.
TEST(ShopCarousels, ADragSnapsToTheNearestCardAndAFlingCoastsBeforeItSettles) {
  MenuWorld world;
  world.Tap("Btn_OpenShop");
  world.Frames(1);
  ShopController& shop = *ShopController::instance;
  ScrollFocusController& balls = Carousel(0);
  ASSERT_EQ(CardInMiddle(balls), 0);
  const glm::vec2 middle = MenuWorld::ScreenCentre("Carousel");

  // A slow drag 1.6 cards to the left: on release the list eases to the nearest, card 2.
  world.driver.Press(middle);
  const float card = 310.0f;  // one card's travel, in pixels at 640 x 960
  // Forty equal steps of 12.4 pixels add up to 496, which is 1.6 cards. That is closer to card 2
  // than to card 1.
  for (int i = 1; i <= 40; ++i) {
    world.driver.Move(middle - glm::vec2(1.6f * card * i / 40.0f, 0));
    // Halfway through, only the buy and equip buttons are checked; index 2 is the in-use marker.
    if (i == 20) {
      for (int b = 0; b < 2; ++b)
        EXPECT_FALSE(shop.m_ShopBtns[b]->GetComponent<zen::Button>()->interactable)
            << "no buying while the list moves";
    }
  }
  world.Seconds(0.3f);  // the finger rests before it lets go: no coasting
  // Lets go at the point of the last move, so the release itself adds no travel.
  world.driver.Release(middle - glm::vec2(1.6f * card, 0));
  world.Seconds(0.5f);
  EXPECT_EQ(CardInMiddle(balls), 2);
  EXPECT_EQ(shop.CurrentProduct, 2);
  EXPECT_TRUE(balls.focusPoints[2]->HasFocus());
  EXPECT_FALSE(balls.focusPoints[0]->HasFocus());
  EXPECT_EQ(shop.ShownAction(), 0) << "ball 2 is for sale";
  EXPECT_TRUE(shop.m_ShopBtns[0]->GetComponent<zen::Button>()->interactable);
  EXPECT_EQ(world.Find("Btn_PurchaseButtonClicked")
                ->transform.Find("Price")
                ->Object()
                .GetComponent<zen::Text>()
                ->text,
            std::to_string(IC::m_PlayerData.m_Balls[2].m_Price));

  // A quick flick: the list coasts past several cards, then settles on one, centred.
  const glm::vec2 from = middle + glm::vec2(200, 0);
  // 400 pixels in 0.12 s, starting 200 to the right of the middle and ending 200 to the left of
  // it.
  world.driver.Swipe(from, from - glm::vec2(400, 0), 0.12f);
  // The speed has to be above the snapping threshold here, otherwise the list would settle at once
  // and there would be no coasting to test.
  EXPECT_GT(std::fabs(balls.scrollRect->Velocity().x), balls.minVelocityForSnap);
  EXPECT_EQ(CardInMiddle(balls), -1) << "still moving";
  world.Seconds(3.0f);
  const int settled = CardInMiddle(balls);
  // The finger covers about 1.3 cards from card 2, so dragging alone ends near 3.3. Anything above
  // 4 must come from coasting.
  EXPECT_GT(settled, 4) << "it coasted past where the finger left it";
  EXPECT_EQ(shop.CurrentProduct, settled);
  EXPECT_EQ(balls.scrollRect->Velocity(), glm::vec2(0.0f));
}

// A wheel has no release event, so the carousel can only tell the end of scrolling by a quiet
// spell.
TEST(ShopCarousels, AWheelTurnSettlesOnceTheWheelIsQuiet) {
  MenuWorld world;
  world.Tap("Btn_OpenShop");
  world.Frames(1);
  ScrollFocusController& balls = Carousel(0);
  // Puts the pointer over the carousel first, so that the wheel events have it as their target.
  zen::Input::PointerMove(MenuWorld::ScreenCentre("Carousel"));
  for (int i = 0; i < 9; ++i) {
    world.events.Scroll({-1.0f, 0.0f});  // 40 units a notch to the left
    world.Frames(2);
  }
  EXPECT_TRUE(balls.scrolling);
  world.Seconds(0.3f);
  EXPECT_EQ(CardInMiddle(balls), -1) << "not before the wheel has been quiet for a while";
  // Brings the quiet time to 0.9 s in all: 0.3 s was too short to settle, this is enough.
  world.Seconds(0.6f);
  EXPECT_FALSE(balls.scrolling);
  EXPECT_EQ(CardInMiddle(balls), 1) << "360 units of wheel: card 1 is the nearest";
  EXPECT_EQ(ShopController::instance->CurrentProduct, 1);
}

}  // namespace
}  // namespace zentoro
