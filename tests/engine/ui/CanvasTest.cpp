/*
 * Checks how a canvas turns reference units into device pixels and how UI boxes are placed and
 * ordered on top of that. The first test drives Canvas alone through several screen sizes; the
 * fixture's tests build small trees of rects under one canvas and ask UiLayout for screen boxes or
 * the draw list. No frame is run: each result is computed from the current screen size and scene
 * when asked for. Screen size is shared state, so each test sets its own before measuring.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace zen {
namespace {

TEST(Canvas, ScaleFitsTheReferenceScreen) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 size;  // canvas size in reference units
  };
  const Case cases[] = {
      {640, 960, 1.0f, {640, 960}},
      {1280, 1920, 2.0f, {640, 960}},
      {1080, 2340, 1.6875f, {640, 1386.667f}},  // tall phone: width decides
      {960, 960, 1.0f, {960, 960}},             // square window: height decides
      {320, 960, 0.5f, {640, 1920}},
  };
  Engine engine;
  SceneObject& o = Scene::Active().CreateObject("Canvas");
  Canvas& c = o.AddComponent<Canvas>();
  for (const Case& k : cases) {
    // The canvas already exists here, so its scale and size must follow a later resize without a
    // frame in between.
    Screen::SetSize(k.w, k.h);
    EXPECT_NEAR(c.Scale(), k.scale, 1e-4f) << k.w << "x" << k.h;
    EXPECT_NEAR(c.Size().x, k.size.x, 1e-2f) << k.w << "x" << k.h;
    EXPECT_NEAR(c.Size().y, k.size.y, 1e-2f) << k.w << "x" << k.h;
    // The centre maps to the screen centre; a round trip returns the point.
    glm::vec2 centre = c.ReferenceToScreen({0, 0});
    EXPECT_NEAR(centre.x, k.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, k.h / 2.0f, 1e-3f);
    glm::vec2 back = c.ScreenToReference(c.ReferenceToScreen({-200, 300}));
    EXPECT_NEAR(back.x, -200, 1e-3f);
    EXPECT_NEAR(back.y, 300, 1e-3f);
  }
}

// Members are built in declaration order: the engine comes before the initialisers that use the
// active scene, and canvasObject before the component added to it.
class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1280, 1920); }  // scale 2
  // Leaves anchor and pivot at their defaults, which put the rect's centre at `pos` from the
  // parent's centre.
  SceneObject& Ui(const char* name, SceneObject& parent, glm::vec2 pos, glm::vec2 size) {
    SceneObject& o = Scene::Active().CreateObject(name, &parent.transform);
    o.transform.SetLocalPosition({pos, 0});
    o.AddComponent<UiRect>(size);
    return o;
  }
  Engine engine;
  SceneObject& canvasObject = Scene::Active().CreateObject("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
};

TEST_F(UiLayoutTest, OffsetsAreReferenceUnitsFromTheParent) {
  SceneObject& panel = Ui("panel", canvasObject, {0, 100}, {400, 300});
  SceneObject& child = Ui("child", panel, {50, -100}, {100, 40});
  UiLayout::Box p = UiLayout::ScreenBox(panel);
  // The panel's centre is (640, 960 + 100 * 2), and half of 400 x 300 units at scale 2 is 400 x
  // 300 pixels.
  EXPECT_EQ(p.min, glm::vec2(640 - 400, 960 + 200 - 300));
  EXPECT_EQ(p.max, glm::vec2(640 + 400, 960 + 200 + 300));
  UiLayout::Box c = UiLayout::ScreenBox(child);
  // "100 units down" from its parent is 200 device pixels here.
  EXPECT_EQ(c.Center(), glm::vec2(640 + 100, 960 + 200 - 200));
  EXPECT_EQ(c.Size(), glm::vec2(200, 80));
}

TEST_F(UiLayoutTest, AnchorsFollowTheEdgesOfATallScreen) {
  Screen::SetSize(1080, 2340);  // scale 1.6875, the canvas is 1386.7 units high
  SceneObject& top = Ui("top", canvasObject, {0, -50}, {200, 100});
  // The anchor picks the middle of the parent's top edge and the pivot hangs the rect by its own
  // top edge, so y = -50 is a gap below the screen's top whatever its height.
  top.GetComponent<UiRect>()->anchor = {0.5f, 1.0f};
  top.GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
  UiLayout::Box b = UiLayout::ScreenBox(top);
  EXPECT_NEAR(b.max.y, 2340 - 50 * 1.6875f, 1e-2f);
  EXPECT_NEAR(b.min.y, 2340 - 150 * 1.6875f, 1e-2f);
  // A stretched overlay covers the whole screen.
  SceneObject& overlay = Scene::Active().CreateObject("blackScreen", &canvasObject.transform);
  overlay.AddComponent<UiRect>().stretch = true;
  UiLayout::Box o = UiLayout::ScreenBox(overlay);
  EXPECT_NEAR(o.min.x, 0, 1e-3f);
  EXPECT_NEAR(o.min.y, 0, 1e-3f);
  EXPECT_NEAR(o.max.x, 1080, 1e-2f);
  EXPECT_NEAR(o.max.y, 2340, 1e-2f);
}

TEST_F(UiLayoutTest, LocalScaleScalesTheBoxAndTheChildren) {
  SceneObject& group = Ui("group", canvasObject, {0, 0}, {100, 100});
  group.transform.SetLocalScale({0.5f, 0.5f, 1});
  SceneObject& child = Ui("child", group, {100, 0}, {40, 40});
  UiLayout::Box c = UiLayout::ScreenBox(child);
  EXPECT_EQ(c.Center(), glm::vec2(640 + 100, 960));  // 100 units at half scale, x2 px
  EXPECT_EQ(c.Size(), glm::vec2(40, 40));
}

TEST_F(UiLayoutTest, DrawOrderIsBySortOrderThenParentsBeforeChildren) {
  SceneObject& overlayCanvas = Scene::Active().CreateObject("Overlay");
  overlayCanvas.AddComponent<Canvas>().sortOrder = 10;
  SceneObject& black = Ui("black", overlayCanvas, {0, 0}, {10, 10});
  SceneObject& a = Ui("a", canvasObject, {0, 0}, {10, 10});
  SceneObject& a1 = Ui("a1", a, {0, 0}, {10, 10});
  SceneObject& b = Ui("b", canvasObject, {0, 0}, {10, 10});
  SceneObject& hidden = Ui("hidden", canvasObject, {0, 0}, {10, 10});
  // The child itself stays active; it must drop out of the list because its parent is inactive.
  Ui("hiddenChild", hidden, {0, 0}, {10, 10});
  hidden.SetActive(false);
  // The overlay canvas was created first but sorts above.
  std::vector<UiLayout::Element> list;
  UiLayout::Collect(Scene::Active(), list);
  std::vector<SceneObject*> order;
  for (const auto& e : list) order.push_back(e.object);
  std::vector<SceneObject*> want = {&canvasObject, &a, &a1, &b, &overlayCanvas, &black};
  EXPECT_EQ(order, want);
  // A disabled canvas draws nothing.
  overlayCanvas.GetComponent<Canvas>()->SetEnabled(false);
  // The same vector is passed again still holding six entries, so a count of four also shows that
  // Collect replaces the contents instead of appending.
  UiLayout::Collect(Scene::Active(), list);
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace
}  // namespace zen
