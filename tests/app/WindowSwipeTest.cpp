#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/SwipePath.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace {

// A mouse swipe in the real window goes through SDL's events, the window's pointer
// mapping and the ball's press, bow and release rules, and kicks.
TEST(WindowSwipe, AMouseSwipeInTheWindowKicksTheBall) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
  auto data =
      std::filesystem::temp_directory_path() / ("zentoro-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  zen::DataFolder::SetOverride(data.string());
  zentoro::InventoryController::ResetForTests();

  zen::Engine engine;
  zen::Window window;
  zen::Window::Options wo;
  wo.screenFollowsWindow = false;
  ASSERT_EQ(window.Open(wo), "");
  std::string error;
  auto renderer = zen::GlesRenderBackend::Create(window, &error);
  ASSERT_TRUE(renderer) << error;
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
  ASSERT_TRUE(match && match->bCanPlay);
  zentoro::BallController* ball = match->m_LatestBC.Get();
  ASSERT_TRUE(ball);

  // Device pixels of the ball, then the window point that maps onto them (the mapping is
  // linear per axis, so two samples invert it).
  glm::vec3 s = zen::Camera::Main()->WorldToScreenPoint(ball->GetTransform().Position());
  glm::vec2 d0 = window.WindowToDevice({0, 0}), d1 = window.WindowToDevice({100, 100});
  glm::vec2 perWindowPoint = (d1 - d0) / 100.0f;
  auto toWindow = [&](glm::vec2 device) { return (device - d0) / perWindowPoint; };

  auto path = zen::SwipePath::Points({s.x, s.y}, {s.x + 10, s.y + 320}, 0.2f, 30.0f);
  for (size_t i = 0; i < path.size(); ++i) {
    glm::vec2 w = toWindow(path[i]);
    SDL_Event e{};
    if (i == 0 || i + 1 == path.size()) {
      e.type = i == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = 0;
      e.button.x = static_cast<int>(std::lround(w.x));
      e.button.y = static_cast<int>(std::lround(w.y));
    } else {
      e.type = SDL_MOUSEMOTION;
      e.motion.which = 0;
      e.motion.x = static_cast<int>(std::lround(w.x));
      e.motion.y = static_cast<int>(std::lround(w.y));
    }
    SDL_PushEvent(&e);
    frame();
  }
  EXPECT_TRUE(ball->Kicked());
  EXPECT_EQ(static_cast<int>(match->currentBallCount), 4);
  ASSERT_TRUE(ball->m_Rbdoy);
  EXPECT_GT(glm::length(ball->m_Rbdoy->Velocity()), 10.0f);
  std::filesystem::remove_all(data);
}

}  // namespace
