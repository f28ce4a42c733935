#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace zen {
namespace {

// A screen component whose methods buttons call by name.
class Menu : public Component {
 public:
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void Shop() { calls.push_back("Shop"); }
  std::span<const NamedMethod> NamedMethods() const override {
    static const NamedMethod table[] = {Method<Menu, &Menu::Play>("Play"),
                                        Method<Menu, &Menu::Shop>("Shop")};
    return table;
  }
  std::string_view TypeName() const override { return "Menu"; }
};

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(640, 960);
    canvas.AddComponent<Canvas>();
  }

  Button& MakeButton(const char* name, glm::vec2 pos, glm::vec2 size,
                     SceneObject* parent = nullptr) {
    SceneObject& o = Scene::Active().CreateObject(name, &(parent ? *parent : canvas).transform);
    o.transform.SetLocalPosition({pos, 0});
    o.AddComponent<UiRect>(size);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  // Screen point of a reference position (the canvas scale is 1 here).
  static glm::vec2 At(glm::vec2 ref) { return ref + glm::vec2(320, 480); }
  void Tap(glm::vec2 ref) {
    Input::PointerDown(At(ref));
    engine.Frame(1.0f / 60);
    Input::PointerUp(At(ref));
    engine.Frame(1.0f / 60);
  }

  Engine engine;
  UiEventSystem events{engine.Hooks()};
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  Menu& menu = Scene::Active().CreateObject("Menu").AddComponent<Menu>();
};

TEST_F(ButtonTest, TapRunsTheNamedMethodsInOrder) {
  Button& b = MakeButton("Btn_Play", {0, 0}, {200, 80});
  b.AddListener(menu, "Play");
  b.AddListener(menu, "Shop");
  Tap({90, 30});
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Play", "Shop"}));
  Tap({110, 0});  // outside the 200-wide box
  EXPECT_EQ(menu.calls.size(), 2u);
}

TEST_F(ButtonTest, OnlyTheTopMostButtonUnderThePointerGetsTheClick) {
  Button& below = MakeButton("below", {0, 0}, {300, 300});
  Button& above = MakeButton("above", {0, 0}, {100, 100});
  below.AddListener(menu, "Shop");
  above.AddListener(menu, "Play");
  Tap({0, 0});
  EXPECT_EQ(menu.calls, std::vector<std::string>{"Play"});
  // Where only the lower one is, it takes the click.
  Tap({120, 0});
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Play", "Shop"}));
  // A non-interactable button on top swallows the press without clicking either.
  above.interactable = false;
  Tap({0, 0});
  EXPECT_EQ(menu.calls.size(), 2u);
  // An inactive one is not there at all.
  above.Object().SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(menu.calls.back(), "Shop");
}

TEST_F(ButtonTest, ACoveringPanelBlocksButtonsUnderIt) {
  Button& b = MakeButton("Btn_Pause", {0, 0}, {100, 100});
  b.AddListener(menu, "Play");
  SceneObject& panel = Scene::Active().CreateObject("panel", &canvas.transform);
  panel.AddComponent<UiRect>().stretch = true;
  Image& img = panel.AddComponent<Image>(glm::vec4(0, 0, 0, 0.5f));
  Tap({0, 0});
  EXPECT_TRUE(menu.calls.empty());
  img.raycastTarget = false;  // e.g. a fade overlay that lets presses through
  Tap({0, 0});
  EXPECT_EQ(menu.calls.size(), 1u);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonCancelsAndPressIsCapturedFromTheGame) {
  Button& b = MakeButton("Btn_Play", {0, 0}, {100, 100});
  b.AddListener(menu, "Play");
  Input::PointerDown(At({0, 0}));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(b.IsPressed());
  EXPECT_EQ(b.Tint(), b.pressedTint);
  EXPECT_TRUE(UiEventSystem::PointerCaptured());  // the swipe must not see this press
  Input::PointerMove(At({0, 300}));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(UiEventSystem::PointerCaptured());
  Input::PointerUp(At({0, 300}));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(menu.calls.empty());
  EXPECT_FALSE(b.IsPressed());
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(UiEventSystem::PointerCaptured());
  // A press on empty screen is the game's.
  Input::PointerDown(At({200, -300}));
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(UiEventSystem::PointerCaptured());
  EXPECT_FALSE(UiEventSystem::PointerOverUi());
  Input::PointerUp(At({200, -300}));
  engine.Frame(1.0f / 60);
}

// Within one frame the events count in order, each where it happened: a quick tap clicks, a
// press that slid off the button before its release does not, and a press on the button
// that another press follows in the same frame is still the button's.
TEST_F(ButtonTest, PressesAndReleasesWithinOneFrameCountWhereTheyHappened) {
  Button& b = MakeButton("Btn_Play", {0, 0}, {100, 100});
  b.AddListener(menu, "Play");
  Input::PointerDown(At({0, 0}));
  Input::PointerUp(At({0, 0}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(menu.calls.size(), 1u) << "a tap within one frame";

  Input::PointerDown(At({0, 0}));
  Input::PointerMove(At({0, 300}));
  Input::PointerUp(At({0, 300}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(menu.calls.size(), 1u) << "released off the button";

  // A press beside the button that ends on it is not the button's; one on it is, and only
  // its event is marked as taken.
  Input::PointerDown(At({200, -300}));
  Input::PointerMove(At({0, 0}));
  Input::PointerUp(At({0, 0}));
  Input::PointerDown(At({0, 0}));
  bool taken[4] = {};
  struct Probe : FrameHooks {
    bool* out;
    void EndFrame(Scene&) override {
      const auto events = Input::PointerEvents();
      for (size_t i = 0; i < events.size() && i < 4; ++i) out[i] = events[i].takenByUi;
    }
  } probe;
  probe.out = taken;
  engine.AddHooks(&probe);
  engine.Frame(1.0f / 60);
  engine.RemoveHooks(&probe);
  EXPECT_EQ(menu.calls.size(), 1u);
  EXPECT_FALSE(taken[0]);
  EXPECT_TRUE(taken[3]);
  EXPECT_TRUE(b.IsPressed());
  Input::PointerUp(At({0, 0}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(menu.calls.size(), 2u);
}

TEST_F(ButtonTest, ClickFromCodeHonoursInteractableAndRemovedTargets) {
  Button& b = MakeButton("Btn_Shop", {0, 0}, {100, 100});
  b.AddListener(menu, "Shop");
  int plain = 0;
  b.AddListener([&] { ++plain; });
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(menu.calls.size(), 1u);
  EXPECT_EQ(plain, 1);
  b.interactable = false;
  EXPECT_FALSE(b.Click());
  EXPECT_EQ(b.Tint(), b.disabledTint);
  b.interactable = true;
  // A target whose object is gone is skipped; the other actions still run.
  Scene::Active().Destroy(&menu.Object());
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(plain, 2);
  // An unknown method name logs and does nothing else.
  Menu& other = Scene::Active().CreateObject("Other").AddComponent<Menu>();
  b.RemoveAllListeners();
  b.AddListener(other, "Restart_1");
  EXPECT_TRUE(b.Click());
  EXPECT_TRUE(other.calls.empty());
  EXPECT_TRUE(Log::Contains("Restart_1"));
}

TEST_F(ButtonTest, ButtonAtFindsTheButtonOfAChildGraphic) {
  Button& b = MakeButton("Btn_Tournament", {0, -200}, {300, 90});
  SceneObject& label = Scene::Active().CreateObject("label", &b.Object().transform);
  label.AddComponent<UiRect>(glm::vec2(280, 60));
  label.AddComponent<Image>();  // a picture on the button takes the press for it
  EXPECT_EQ(UiEventSystem::ButtonAt(At({0, -200})), &b);
  EXPECT_EQ(UiEventSystem::ButtonAt(At({0, 200})), nullptr);
}

}  // namespace
}  // namespace zen
