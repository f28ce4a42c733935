#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollMover.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiRect.h"

namespace zen {
namespace {

// A horizontal carousel: a 600-wide viewport over a 3000-wide strip of cards.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(640, 960);
    canvas.AddComponent<Canvas>();
    view.AddComponent<UiRect>(glm::vec2(600, 400));
    view.AddComponent<Image>();
    content.AddComponent<UiRect>(glm::vec2(3000, 400));
    scroll.content = content.Handle();
    scroll.onBeginDrag.push_back([this] { ++begins; });
    scroll.onEndDrag.push_back([this] { ++ends; });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }

  Engine engine;
  UiEventSystem events{engine.Hooks()};
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  SceneObject& view = Scene::Active().CreateObject("view", &canvas.transform);
  SceneObject& content = Scene::Active().CreateObject("content", &view.transform);
  ScrollView& scroll = view.AddComponent<ScrollView>();
  int begins = 0, ends = 0;
};

TEST_F(ScrollViewTest, ClampedRangeKeepsTheStripOverTheViewport) {
  EXPECT_EQ(scroll.MinOffset().x, -1200.0f);
  EXPECT_EQ(scroll.MaxOffset().x, 1200.0f);
  scroll.SetContentOffset({5000, 50});
  EXPECT_EQ(scroll.ContentOffset(), glm::vec2(1200, 0));  // clamped; not vertical
  EXPECT_EQ(scroll.NormalizedPosition().x, 0.0f);
  scroll.SetNormalizedPosition({1, 0});
  EXPECT_EQ(scroll.ContentOffset().x, -1200.0f);
}

TEST_F(ScrollViewTest, ReleasedDragCoastsAndSlowsDown) {
  // Drag left 300 units over 10 frames through the pointer, then let go.
  glm::vec2 start(320 + 200, 480);
  Input::PointerDown(start);
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Input::PointerMove(start - glm::vec2(30.0f * i, 0));
    Frames(1);
  }
  EXPECT_EQ(begins, 1);
  EXPECT_TRUE(scroll.IsDragging());
  Input::PointerUp(start - glm::vec2(300, 0));
  Frames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(scroll.IsDragging());
  float afterDrag = scroll.ContentOffset().x;
  EXPECT_NEAR(afterDrag, -300.0f, 31.0f);
  // About 30 units a frame = 1800 units/s when let go (smoothed a little).
  float v0 = -scroll.Velocity().x;
  EXPECT_GT(v0, 900.0f);
  Frames(60);  // one second of coasting: speed falls to about 0.135 of what it was
  float v1 = -scroll.Velocity().x;
  EXPECT_NEAR(v1 / v0, 0.135f, 0.03f);
  EXPECT_LT(scroll.ContentOffset().x, afterDrag - 300.0f);  // it went on moving
  Frames(600);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));  // came to rest (or hit the end)
  EXPECT_GE(scroll.ContentOffset().x, -1200.0f);
}

TEST_F(ScrollViewTest, CoastingStopsAtTheEnd) {
  scroll.SetContentOffset({-1100, 0});
  scroll.SetVelocity({-2000, 0});
  Frames(30);
  EXPECT_EQ(scroll.ContentOffset().x, -1200.0f);
  EXPECT_EQ(scroll.Velocity().x, 0.0f);
}

TEST_F(ScrollViewTest, WithoutInertiaTheListStopsOnRelease) {
  scroll.inertia = false;
  scroll.BeginDrag({0, 0});
  for (int i = 1; i <= 5; ++i) {
    scroll.Drag({-40.0f * i, 0});
    Frames(1);
  }
  scroll.EndDrag({-200, 0});
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
  Frames(10);
  EXPECT_EQ(scroll.ContentOffset().x, -200.0f);
}

TEST_F(ScrollViewTest, DragOverACardButtonScrollsInsteadOfClicking) {
  SceneObject& card = Scene::Active().CreateObject("card", &content.transform);
  card.AddComponent<UiRect>(glm::vec2(200, 300));
  card.AddComponent<Image>();
  int clicks = 0;
  card.AddComponent<Button>().AddListener([&] { ++clicks; });
  Input::PointerDown({320, 480});
  Frames(1);
  Input::PointerMove({320 - 60, 480});
  Frames(1);
  Input::PointerUp({320 - 60, 480});
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(begins, 1);
  // A still tap on the card clicks it.
  glm::vec2 cardAt = UiLayout::ScreenBox(card).Center();
  Input::PointerDown(cardAt);
  Frames(1);
  Input::PointerUp(cardAt);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AMaskedViewportTakesPressesOnlyWithinItsBox) {
  view.AddComponent<UiMask>();
  // A card that the strip has carried half out of the viewport (its left edge at 250).
  SceneObject& card = Scene::Active().CreateObject("card", &content.transform);
  card.transform.SetLocalPosition({350, 0, 0});
  card.AddComponent<UiRect>(glm::vec2(200, 300));
  card.AddComponent<Image>();
  int clicks = 0;
  card.AddComponent<Button>().AddListener([&] { ++clicks; });
  std::vector<UiLayout::Element> elements;
  UiLayout::Collect(Scene::Active(), elements);
  const UiLayout::Element* cardElement = nullptr;
  for (const auto& e : elements)
    if (e.object == &card) cardElement = &e;
  ASSERT_NE(cardElement, nullptr);
  ASSERT_TRUE(cardElement->clipped);
  // The screen maps one unit to a pixel; the viewport spans x 20..620, the card 570..770.
  EXPECT_EQ(cardElement->Visible().min.x, 570.0f);
  EXPECT_EQ(cardElement->Visible().max.x, 620.0f);
  for (float x : {600.0f, 630.0f}) {
    Input::PointerDown({x, 480});
    Frames(1);
    Input::PointerUp({x, 480});
    Frames(1);
  }
  EXPECT_EQ(clicks, 1) << "the press beyond the viewport's edge does not reach the card";
  // Without the mask the same press reaches it.
  view.GetComponent<UiMask>()->SetEnabled(false);
  Input::PointerDown({630, 480});
  Frames(1);
  Input::PointerUp({630, 480});
  Frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, TheMoverEasesToItsTargetAndYieldsToAFinger) {
  auto& mover = view.AddComponent<ScrollMover>();
  mover.duration = 0.25f;
  scroll.SetVelocity({-800, 0});
  mover.MoveTo({-600, 0});
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f)) << "the coasting stops";
  Frames(3);
  float early = scroll.ContentOffset().x;
  EXPECT_LT(early, -200.0f) << "fast at first";
  EXPECT_GT(early, -600.0f);
  Frames(20);
  EXPECT_EQ(scroll.ContentOffset().x, -600.0f);
  EXPECT_FALSE(mover.IsMoving());
  // A drag during a move ends the move where the finger has the list.
  mover.MoveTo({0, 0});
  Frames(2);
  scroll.BeginDrag({0, 0});
  Frames(1);
  EXPECT_FALSE(mover.IsMoving());
  float held = scroll.ContentOffset().x;
  Frames(20);
  EXPECT_EQ(scroll.ContentOffset().x, held);
  scroll.EndDrag({0, 0});
}

}  // namespace
}  // namespace zen
