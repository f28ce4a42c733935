#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/SwipePath.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/PauseMenuController.h"

namespace {

// A tournament in the real window, driven through SDL's event queue: the window's pointer
// mapping, the ball's press, bow and release rules, the kick, and the window's focus.
class WindowMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
    data_ = std::filesystem::temp_directory_path() /
            ("zentoro-window-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_);
    zen::DataFolder::SetOverride(data_.string());
    zen::ObscuredPrefs::Reopen();
    zentoro::InventoryController::ResetForTests();
    engine_ = std::make_unique<zen::Engine>();
    window_ = std::make_unique<zen::Window>();
    zen::Window::Options wo;
    wo.screenFollowsWindow = false;
    // Windows of other tests on the same display take the focus when they like; only the
    // focus test listens to it.
    wo.focusPausesApp = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                            .find("Focus") != std::string::npos;
    ASSERT_EQ(window_->Open(wo), "");
    std::string error;
    auto renderer = zen::GlesRenderBackend::Create(*window_, &error);
    ASSERT_TRUE(renderer) << error;
    engine_->SetRenderer(std::move(renderer));
    options_.mode = "tournament";
    setup_ = std::make_unique<zentoro::GameSetup>(*engine_, options_);
    setup_->Start();
  }
  void TearDown() override {
    setup_.reset();
    engine_.reset();  // the renderer goes while the window's GL context is there
    window_.reset();
    if (data_.empty()) return;
    std::filesystem::remove_all(data_);
    zen::DataFolder::ClearOverride();
    zen::ObscuredPrefs::Reopen();
  }

  // Whatever is in SDL's queue becomes this frame's input.
  void Frame() {
    window_->PumpEvents();
    engine_->Frame(1.0f / 60);
    window_->Swap();
  }
  // Until the start whistle allows kicking; the ball waiting on its spot.
  zentoro::BallController* ReadyBall() {
    for (int i = 0; i < 240 && !(Match() && Match()->bCanPlay); ++i) Frame();
    Frame();
    return Match() && Match()->bCanPlay ? Match()->m_LatestBC.Get() : nullptr;
  }
  static zentoro::GameLogic* Match() { return zentoro::GameLogic::instance; }

  // The window point (SDL's coordinates) over a device pixel; the mapping is linear per axis,
  // so two samples invert it.
  glm::vec2 ToWindow(glm::vec2 device) const {
    glm::vec2 d0 = window_->WindowToDevice({0, 0}), d1 = window_->WindowToDevice({100, 100});
    return (device - d0) / ((d1 - d0) / 100.0f);
  }
  glm::vec2 BallOnScreen(zentoro::BallController& ball) const {
    glm::vec3 s = zen::Camera::Main()->WorldToScreenPoint(ball.GetTransform().Position());
    return {s.x, s.y};
  }
  enum class Kind { Down, Move, Up };
  // Queues one mouse event at a device pixel.
  void Push(Kind kind, glm::vec2 device) {
    const glm::vec2 w = ToWindow(device);
    SDL_Event e{};
    if (kind == Kind::Move) {
      e.type = SDL_MOUSEMOTION;
      e.motion.which = 0;
      e.motion.x = static_cast<int>(std::lround(w.x));
      e.motion.y = static_cast<int>(std::lround(w.y));
    } else {
      e.type = kind == Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = 0;
      e.button.x = static_cast<int>(std::lround(w.x));
      e.button.y = static_cast<int>(std::lround(w.y));
    }
    SDL_PushEvent(&e);
  }
  static glm::vec3 LocalVelocity(zentoro::BallController& ball) {
    return glm::inverse(ball.GetTransform().Rotation()) * ball.m_Rbdoy->Velocity();
  }

  std::filesystem::path data_;
  std::unique_ptr<zen::Engine> engine_;
  std::unique_ptr<zen::Window> window_;
  zentoro::Options options_;
  std::unique_ptr<zentoro::GameSetup> setup_;
};

// A quick flick puts the press and the first move, or the whole swipe, into SDL's queue
// before the game's next frame. The press counts where it went down.
TEST_F(WindowMatch, AFlickWhosePressAndFirstMoveShareAFrameKicks) {
  zentoro::BallController* ball = ReadyBall();
  ASSERT_TRUE(ball);
  const glm::vec2 s = BallOnScreen(*ball);
  Push(Kind::Down, s);
  Push(Kind::Move, s + glm::vec2(0, 40));  // 40 px at once: off the ball by the frame's end
  Frame();
  for (int i = 2; i <= 8; ++i) {
    Push(Kind::Move, s + glm::vec2(0, 40.0f * i));
    Frame();
  }
  Push(Kind::Up, s + glm::vec2(0, 340));
  Frame();
  ASSERT_TRUE(ball->Kicked());
  EXPECT_EQ(static_cast<int>(Match()->currentBallCount), 4);
  // Nine frames from press to release: the pace of a 0.15 s swipe.
  const float held = 9.0f / 60.0f;
  const float pace = zentoro::BallController::Clamp(
      ball->forwardKick.capacity / held, ball->forwardKick.minSpeed, ball->forwardKick.maxSpeed);
  EXPECT_NEAR(LocalVelocity(*ball).z, pace / ball->m_Rbdoy->mass, 0.5f);
}

TEST_F(WindowMatch, AWholeSwipeWithinOneFrameKicksAtFullPace) {
  zentoro::BallController* ball = ReadyBall();
  ASSERT_TRUE(ball);
  const glm::vec2 s = BallOnScreen(*ball);
  Push(Kind::Down, s);
  for (int i = 1; i <= 4; ++i) Push(Kind::Move, s + glm::vec2(-12.0f * i, 70.0f * i));
  Push(Kind::Up, s + glm::vec2(-40, 330));
  Frame();
  ASSERT_TRUE(ball->Kicked());
  EXPECT_EQ(static_cast<int>(Match()->currentBallCount), 4);
  // No time from press to release: the fastest kick there is, lifted by the swipe's length,
  // started left by its bow.
  const float mass = ball->m_Rbdoy->mass;
  EXPECT_NEAR(LocalVelocity(*ball).z, ball->forwardKick.maxSpeed / mass, 0.5f);
  EXPECT_EQ(ball->windResistanceSide, "Right");
  EXPECT_LT(LocalVelocity(*ball).x, 0.0f);
}

// Another window takes the focus, or the window is minimised: the match pauses and its menu
// opens; coming back leaves it open.
TEST_F(WindowMatch, LosingFocusOrMinimisingOpensThePauseMenu) {
  for (Uint8 loss : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    ASSERT_TRUE(ReadyBall());
    auto* pause = zentoro::PauseMenuController::instance;
    ASSERT_TRUE(pause && pause->m_PauseMenu);
    // Start from a focused window and a running match whatever the X server sent so far.
    // Other windows on the same server (window tests run side by side) may take the focus
    // meanwhile, which pauses the match before the test's own loss: start again until one
    // whole frame has passed focused and unpaused.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->Handle());
    for (int tries = 0; tries < 50; ++tries) {
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&e);
      Frame();
      zentoro::GameProps::m_IsPaused = false;
      pause->m_PauseMenu->SetActive(false);
      Frame();
      if (!zentoro::GameProps::m_IsPaused) break;
    }
    ASSERT_FALSE(zentoro::GameProps::m_IsPaused) << "the window never kept the focus a frame";

    e.window.event = loss;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(zentoro::GameProps::m_IsPaused) << int(loss);
    EXPECT_TRUE(pause->m_PauseMenu->ActiveInHierarchy()) << int(loss);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(zentoro::GameProps::m_IsPaused) << int(loss);
    EXPECT_TRUE(pause->m_PauseMenu->ActiveInHierarchy()) << int(loss);
  }
}

}  // namespace
