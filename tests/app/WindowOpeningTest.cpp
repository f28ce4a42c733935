#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/WindowOpening.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"

namespace {

// The window opened on the opening's thread arrives with its GL context current on the
// thread that takes it, and its renderer draws there. The environment is as it was: a table
// of compose sequences the player named is kept, and the one left out while the window
// opened is not passed on to what the game starts later.
TEST(WindowOpening, HandsOverAWindowThatDrawsHereAndLeavesTheEnvironmentAsItWas) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
  zen::Window::Options options;
  options.width = 200;
  options.height = 300;
  options.hidden = true;
  options.vsync = false;
  const char* before = std::getenv("XCOMPOSEFILE");
  const std::string kept = before ? before : "";
  for (const char* named : {static_cast<const char*>(nullptr), "/tmp/zentoro-test-compose"}) {
    if (named)
      setenv("XCOMPOSEFILE", named, 1);
    else
      unsetenv("XCOMPOSEFILE");
    zentoro::WindowOpening opening(options);
    ASSERT_TRUE(opening.DisplayAnswers());
    zentoro::WindowOpening::Result opened = opening.Take();
    ASSERT_TRUE(opened.window && opened.renderer) << opened.error;
    EXPECT_EQ(opened.error, "");
    EXPECT_TRUE(zen::Window::ContextCurrent());
    const char* now = std::getenv("XCOMPOSEFILE");
    if (named)
      EXPECT_STREQ(now, named);
    else
      EXPECT_EQ(now, nullptr) << now;

    zen::GlesRenderBackend& renderer = *opened.renderer;
    renderer.present = false;
    zen::Engine engine;  // goes before the window
    engine.SetRenderer(std::move(opened.renderer));
    engine.Frame(1.0f / 60);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.ReadPixels(rgba, w, h)) << "a frame was drawn on this thread";
  }
  if (before)
    setenv("XCOMPOSEFILE", kept.c_str(), 1);
  else
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
