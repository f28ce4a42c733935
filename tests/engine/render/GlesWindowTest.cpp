#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zen {
namespace {

class PauseProbe : public Component {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

class GlesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Window::Options opt;
    opt.width = 320;
    opt.height = 480;
    opt.screenFollowsWindow = false;
    ASSERT_EQ(window.Open(opt), "");
    Screen::SetSize(640, 960);  // a device screen twice the window's size
    // Let the display's own first events (the real pointer entering) arrive first.
    for (int i = 0; i < 5; ++i) {
      SDL_Delay(20);
      window.PumpEvents();
    }
    Input::Reset();
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window.Handle());
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window.Handle());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }

  Engine engine;
  Window window;
};

TEST_F(GlesWindow, MouseDrivesThePointerInDevicePixelsFromTheBottomLeft) {
  glm::ivec2 win = window.WindowSize();
  ASSERT_GT(win.x, 0);
  // The window's top-left corner is the device's top-left: (0, 960).
  glm::vec2 corner = window.WindowToDevice({0, 0});
  Window::Rect r = window.ScreenRectInDrawable();
  // Side bars put the window's left edge outside the device picture. With r.x = 40 and r.width =
  // 320 the corner would be at -40 * 640 / 320 = -80; without bars it is 0.
  EXPECT_NEAR(corner.x, -r.x * 640.0f / r.width, 1.0f);
  glm::vec2 centre = window.WindowToDevice({win.x / 2.0f, win.y / 2.0f});
  EXPECT_NEAR(centre.x, 320, 2.5f);
  EXPECT_NEAR(centre.y, 480, 2.5f);

  Mouse(SDL_MOUSEBUTTONDOWN, win.x / 2, win.y / 4);
  ASSERT_TRUE(window.PumpEvents());
  EXPECT_TRUE(Input::GetMouseButtonDown());
  glm::vec3 p = Input::MousePosition();
  EXPECT_NEAR(p.y, 720, 3.0f);  // a quarter from the top is three quarters up
  engine.Frame(1.0f / 60);
  Mouse(SDL_MOUSEMOTION, win.x / 2, win.y / 2);
  Mouse(SDL_MOUSEBUTTONUP, win.x / 2, win.y / 2);
  window.PumpEvents();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_NEAR(Input::MousePosition().y, 480, 3.0f);
}

// A window showing ambient motion at a low frame rate still answers at once: a press that
// comes while it waits for the next frame ends the wait and is that frame's input. (Were the
// wait not ended, it would last an hour and the suite's time limit would fail the test.)
TEST_F(GlesWindow, InputEndsTheWaitOfALowFrameRate) {
  const glm::ivec2 win = window.WindowSize();
  window.SetFramePeriods(60 * 3600);
  std::thread presser([&] {
    SDL_Delay(100);
    Mouse(SDL_MOUSEBUTTONDOWN, win.x / 2, win.y / 2);
  });
  window.SkipSwap();
  presser.join();
  ASSERT_TRUE(window.PumpEvents());
  // The first round of events after the wait already holds the press (not a frame later).
  EXPECT_TRUE(Input::GetMouseButtonDown()) << "the press that ended the wait is still there";
  window.SetFramePeriods(1);
}

TEST_F(GlesWindow, KeysFocusAndCloseReachTheEngine) {
  // The X server's own focus events come when they come (on a busy machine after the window
  // has been up a while): take them in, and start from a focused window, before listening.
  SDL_Event gained{};
  gained.type = SDL_WINDOWEVENT;
  gained.window.windowID = SDL_GetWindowID(window.Handle());
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_Delay(50);
  window.PumpEvents();
  Push(gained);
  window.PumpEvents();
  auto& probe = Scene::Active().CreateObject("probe").AddComponent<PauseProbe>();
  engine.Frame(1.0f / 60);
  // Both keys must arrive as Key::Escape. No key-up is pushed between them, so the down state has
  // to end with the frame itself.
  for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window.Handle());
    e.key.keysym.scancode = key;
    Push(e);
    window.PumpEvents();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << key;
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  }
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(window.Handle());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Push(focus);  // a repeated loss pauses once
  window.PumpEvents();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(focus);
  window.PumpEvents();
  EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));

  EXPECT_FALSE(engine.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(window.PumpEvents());
  EXPECT_TRUE(engine.QuitRequested());
}

TEST(WindowWithoutDisplay, SaysSoInOneLine) {
  if (DisplayAvailable()) GTEST_SKIP() << "a display is there";
  Window w;
  std::string why = w.Open();
  EXPECT_NE(why.find("display"), std::string::npos) << why;
  EXPECT_EQ(why.find('\n'), std::string::npos);
  EXPECT_FALSE(w.IsOpen());
}

}  // namespace
}  // namespace zen
