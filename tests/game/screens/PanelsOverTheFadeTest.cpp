#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/PauseMenuController.h"
#include "support/DrawnWindow.h"
#include "tests/game/MatchWorld.h"

namespace zentoro {
namespace {

using zentest::DrawnWindow;
using zentest::MatchWorld;
using zentest::Picture;

// The screens' green card (over the modal shade) and the fade's black.
bool CardGreen(glm::u8vec4 p) {
  return p.g > 40 && p.g > p.r + 25 && p.g > p.b + 20;
}
bool Black(glm::u8vec4 p) {
  return p.r < 12 && p.g < 12 && p.b < 12;
}
bool Grass(glm::u8vec4 p) {
  return p.g > 120 && p.g > p.r + 30 && p.g > p.b + 30;
}

// A real match drawn in a window, with presses going through the UI as a finger's would.
class PanelsOverTheFade : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DrawnWindow::HaveDisplay()) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
  }

  void Start(GameType mode) {
    world_ = std::make_unique<MatchWorld>(MatchWorld::Options{.mode = mode, .soundBank = true});
    InventoryController::ResetForTests();
    InventoryController::SetPrices({0}, {0}, {0});
    InventoryController::Load();
    events_ = std::make_unique<zen::UiEventSystem>(world_->engine.Hooks());
    ASSERT_EQ(window_.Open(world_->engine), "");
  }
  GameLogic& Logic() { return world_->Logic(); }
  bool FadeIsOpaque() {
    const zen::Ref<zen::Image>& black = Logic().blackScreen;
    return black && black->Object().ActiveInHierarchy() && black->color.a >= 1.0f;
  }
  // A finger on the named button: pressed and lifted where it is drawn.
  void Tap(const std::string& name) {
    zen::SceneObject* o = zen::Scene::Active().FindIncludingInactive(name);
    ASSERT_NE(o, nullptr) << name;
    const glm::vec2 at = zen::UiLayout::ScreenBox(*o).Center();
    world_->driver.Press(at);
    world_->driver.Release(at);
  }
  template <typename Done>
  bool Until(Done done, float seconds) {
    for (float t = 0; t < seconds; t += world_->driver.FrameTime()) {
      if (done()) return true;
      world_->Frames(1);
    }
    return done();
  }
  // The frame now on the screen; kept as a PNG in ZEN_TEST_PICTURES when that names a folder.
  Picture Look(const std::string& name) {
    Picture p;
    EXPECT_TRUE(window_.Capture(p));
    if (const char* dir = std::getenv("ZEN_TEST_PICTURES"); dir && *dir)
      window_.Save((std::filesystem::path(dir) / name).string());
    return p;
  }
  // The panel's card and the named button on it are drawn, and beside the card lies the
  // fade's black: the panel is what shows over the fade, not under it.
  static void ExpectPanelOverBlack(const Picture& p, const zen::ObjectRef& panel,
                                   const std::string& button) {
    ASSERT_TRUE(panel);
    zen::Transform* card = panel->transform.Find("Card");
    ASSERT_NE(card, nullptr);
    const zen::UiLayout::Box box = zen::UiLayout::ScreenBox(card->Object());
    const int x0 = static_cast<int>(box.min.x), x1 = static_cast<int>(box.max.x);
    const int y0 = static_cast<int>(box.min.y), y1 = static_cast<int>(box.max.y);
    ASSERT_GT(x0, 40) << "the card leaves room beside it";
    EXPECT_GT(p.Share(x0 + 20, y0 + 20, x1 - 20, y1 - 20, CardGreen), 0.4) << panel->Name();
    EXPECT_GT(p.Share(0, 0, x0 - 10, y1, Black), 0.95) << panel->Name() << ": black beside it";
    zen::SceneObject* b = zen::Scene::Active().FindIncludingInactive(button);
    ASSERT_NE(b, nullptr) << button;
    const glm::vec2 at = zen::UiLayout::ScreenBox(*b).Center();
    const glm::vec4 want = b->GetComponent<zen::Image>()->color * 255.0f;
    const glm::u8vec4 got = p.At(static_cast<int>(at.x), static_cast<int>(at.y) + 30);
    EXPECT_NEAR(got.r, want.r, 30) << button;
    EXPECT_NEAR(got.g, want.g, 30) << button;
    EXPECT_NEAR(got.b, want.b, 30) << button;
  }

  DrawnWindow window_;  // outlives the engine, whose renderer needs its GL context to the end
  std::unique_ptr<MatchWorld> world_;
  std::unique_ptr<zen::UiEventSystem> events_;
};

TEST_F(PanelsOverTheFade, PausedInMidFlightThePanelShowsOverTheFinishedFadeAndResumes) {
  Start(GameType::Tournament);
  ASSERT_TRUE(world_->WaitForBall());
  world_->SwipeOnBall({0, 300}, 0.2f);
  ASSERT_TRUE(world_->Ball()->Kicked());
  world_->Seconds(0.3f);
  Tap("Btn_Pause");
  // The flight, the camera travel and the fade run on while paused.
  ASSERT_TRUE(Until([&] { return FadeIsOpaque(); }, Logic().cameraMoveSpeed + 1.0f));
  world_->Seconds(0.3f);
  ASSERT_TRUE(GameProps::m_IsPaused);
  ASSERT_TRUE(PauseMenuController::instance->m_PauseMenu->ActiveInHierarchy());
  ExpectPanelOverBlack(Look("pause_over_fade.png"), PauseMenuController::instance->m_PauseMenu,
                       "Btn_HidePause");

  // Its buttons are the ones drawn: resume goes on to the next level.
  Tap("Btn_HidePause");
  ASSERT_TRUE(Until([&] { return !GameProps::m_IsPaused; }, 1.0f));
  ASSERT_TRUE(
      Until([&] { return Logic().level && !Logic().blackScreen->Object().ActiveSelf(); }, 1.0f));
  world_->Frames(1);
  const Picture next = Look("after_resume.png");
  EXPECT_GT(next.Share(0, 0, 640, 320, Grass), 0.5);
}

TEST_F(PanelsOverTheFade, ATimeAttackThatEndsDuringAFadeShowsItsResultOverTheBlack) {
  Start(GameType::TimeAttack);
  ASSERT_TRUE(world_->WaitForBall());
  world_->SwipeOnBall({0, 450}, 0.2f);  // high over the bar: a miss, so the clock runs on
  ASSERT_TRUE(world_->Ball()->Kicked());
  ASSERT_TRUE(Until([&] { return Logic().blackScreen->Object().ActiveSelf(); },
                    Logic().cameraMoveSpeed + 1.0f));
  ASSERT_FALSE(Logic().bStopTime) << "the shot scored; the clock would stand still";
  Logic().currentTime = 0.05f;  // the clock runs out a few frames into the fade
  GameOverController& result = *GameOverController::instance;
  ASSERT_TRUE(Until([&] { return result.gameOverMenu->ActiveInHierarchy(); }, 5.0f));
  EXPECT_TRUE(GameProps::m_GameOver);
  world_->Frames(2);
  EXPECT_TRUE(FadeIsOpaque());
  ExpectPanelOverBlack(Look("result_over_fade.png"), result.gameOverMenu, "Btn_Restart_0");

  // The result's own buttons take the presses: back to the menu.
  Tap("Btn_Restart_0");
  ASSERT_TRUE(Until([&] { return zen::Scene::Active().BuildIndex() == 0; }, 2.0f));
}

}  // namespace
}  // namespace zentoro
