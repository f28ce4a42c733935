#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/SwipePath.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

#include "support/WindowMouse.h"

namespace {

// How the swipe reaches the window: the mouse, one finger, or one finger while a second
// finger also touches the screen (only the first finger drives the pointer).
enum class Hand { Mouse, Finger, TwoFingers };

struct Kick {
  bool kicked = false;
  int ballsLeft = 0;
  glm::vec3 velocity{0};
};

// One tournament in a real window from the same seed; the same swipe goes through SDL's
// events as `hand` makes them, then through the window's pointer mapping and the ball's
// press, bow and release rules. What the ball does two frames after the release.
std::optional<Kick> SwipeInTheWindow(Hand hand, std::string& failure) {
  auto data =
      std::filesystem::temp_directory_path() / ("zentoro-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  zen::DataFolder::SetOverride(data.string());
  zentoro::InventoryController::ResetForTests();
  zen::Random::Seed(11);

  zen::Window window;  // outlives the engine, whose renderer needs its GL context to the end
  zen::Engine engine;
  zen::Window::Options wo;
  wo.screenFollowsWindow = false;
  wo.focusPausesApp = false;  // other tests' windows on the same display take the focus
  if (std::string why = window.Open(wo); !why.empty()) {
    failure = why;
    return std::nullopt;
  }
  auto renderer = zen::GlesRenderBackend::Create(window, &failure);
  if (!renderer) return std::nullopt;
  engine.SetRenderer(std::move(renderer));

  zentoro::Options options;
  options.mode = "tournament";
  zentoro::GameSetup setup(engine, options);
  setup.Start();
  auto frame = [&] {
    window.PumpEvents();
    engine.Frame(1.0f / 60);
    window.Swap();
  };
  for (int i = 0; i < 100; ++i) frame();  // the whistle, kicking allowed
  auto* match = zentoro::GameLogic::instance;
  zentoro::BallController* ball = match ? match->m_LatestBC.Get() : nullptr;
  if (!match || !match->bCanPlay || !ball) {
    failure = "no ball ready to kick";
    return std::nullopt;
  }

  // Device pixels of the ball, then the window point that maps onto them (the mapping is
  // linear per axis, so two samples invert it). Points are whole window pixels, as the
  // mouse gives them, so every hand swipes through the very same points.
  glm::vec3 s = zen::Camera::Main()->WorldToScreenPoint(ball->GetTransform().Position());
  glm::vec2 d0 = window.WindowToDevice({0, 0}), d1 = window.WindowToDevice({100, 100});
  glm::vec2 perWindowPoint = (d1 - d0) / 100.0f;
  auto toWindow = [&](glm::vec2 device) { return glm::round((device - d0) / perWindowPoint); };
  const glm::vec2 size = window.WindowSize();

  auto finger = [&](Uint32 type, SDL_FingerID id, glm::vec2 w) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = w.x / size.x;  // SDL gives touches as shares of the window
    e.tfinger.y = w.y / size.y;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
  };
  auto mouse = [](Uint32 type, glm::vec2 w) { zentest::PushMouseAtWindowPoint(type, w); };

  auto path = zen::SwipePath::Points({s.x, s.y}, {s.x + 10, s.y + 320}, 0.2f, 30.0f);
  const glm::vec2 aside = toWindow({s.x + 200, s.y + 500});
  for (size_t i = 0; i < path.size(); ++i) {
    const glm::vec2 w = toWindow(path[i]);
    const bool first = i == 0, last = i + 1 == path.size();
    if (hand == Hand::Mouse) {
      mouse(first ? SDL_MOUSEBUTTONDOWN : last ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION, w);
    } else {
      finger(first ? SDL_FINGERDOWN : last ? SDL_FINGERUP : SDL_FINGERMOTION, 3, w);
      // The second finger lands after the first and wanders off; it moves nothing.
      if (hand == Hand::TwoFingers && i == 1) finger(SDL_FINGERDOWN, 4, aside);
      if (hand == Hand::TwoFingers && i > 1 && !last)
        finger(SDL_FINGERMOTION, 4, aside + glm::vec2(3.0f * i, -5.0f * i));
    }
    frame();
  }
  if (hand == Hand::TwoFingers) finger(SDL_FINGERUP, 4, aside);
  frame();
  frame();
  Kick kick;
  kick.kicked = ball->Kicked();
  kick.ballsLeft = static_cast<int>(match->currentBallCount);
  if (ball->m_Rbdoy) kick.velocity = ball->m_Rbdoy->Velocity();
  std::filesystem::remove_all(data);
  return kick;
}

// A mouse swipe in the real window kicks the ball; the same swipe with a finger, with or
// without a second finger on the screen, kicks it exactly alike.
TEST(WindowSwipe, AMouseSwipeKicksAndAFingerSwipePlaysTheSame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
  std::string failure;
  auto byMouse = SwipeInTheWindow(Hand::Mouse, failure);
  ASSERT_TRUE(byMouse) << failure;
  EXPECT_TRUE(byMouse->kicked);
  EXPECT_EQ(byMouse->ballsLeft, 4);
  EXPECT_GT(glm::length(byMouse->velocity), 10.0f);

  for (Hand hand : {Hand::Finger, Hand::TwoFingers}) {
    SCOPED_TRACE(hand == Hand::Finger ? "one finger" : "two fingers");
    auto byFinger = SwipeInTheWindow(hand, failure);
    ASSERT_TRUE(byFinger) << failure;
    EXPECT_TRUE(byFinger->kicked);
    EXPECT_EQ(byFinger->ballsLeft, 4);
    EXPECT_LT(glm::length(byFinger->velocity - byMouse->velocity), 1e-3f)
        << "finger " << byFinger->velocity.x << "," << byFinger->velocity.y << ","
        << byFinger->velocity.z << " mouse " << byMouse->velocity.x << "," << byMouse->velocity.y
        << "," << byMouse->velocity.z;
  }
}

}  // namespace
