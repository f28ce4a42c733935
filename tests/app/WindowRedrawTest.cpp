#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/PngWriter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/screens/PauseMenuController.h"
#include "support/TempDir.h"
#include "support/WindowMouse.h"

namespace {

// The real game drawn twice a frame: by the engine's renderer, which draws only what changed
// over the picture it keeps, and by a second renderer that draws every frame whole. Their
// pictures must be the same to the last bit.
class WindowRedraw : public ::testing::Test {
 protected:
  void Open(const std::string& mode) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (CI runs this under Xvfb)";
    data_ = std::make_unique<zentest::TempDir>();
    zen::DataFolder::SetOverride(data_->Path().string());
    zen::ObscuredPrefs::Reopen();
    zentoro::InventoryController::ResetForTests();
    engine_ = std::make_unique<zen::Engine>();
    window_ = std::make_unique<zen::Window>();
    zen::Window::Options wo;
    wo.screenFollowsWindow = false;
    wo.focusPausesApp = false;
    wo.paceToDisplay = false;
    ASSERT_EQ(window_->Open(wo), "");
    std::string error;
    auto parts = zen::GlesRenderBackend::Create(*window_, &error);
    ASSERT_TRUE(parts) << error;
    whole_ = zen::GlesRenderBackend::Create(*window_, &error);
    ASSERT_TRUE(whole_) << error;
    parts->present = whole_->present = false;
    parts->partialRedraw = true;
    parts_ = parts.get();
    engine_->SetRenderer(std::move(parts));
    ui_ = std::make_unique<zen::UiEventSystem>(engine_->Hooks());  // presses on buttons
    options_.mode = mode;
    setup_ = std::make_unique<zentoro::GameSetup>(*engine_, options_);
    setup_->Start();
  }
  void TearDown() override {
    setup_.reset();
    ui_.reset();
    whole_.reset();
    engine_.reset();  // the renderer goes while the window's GL context is there
    window_.reset();
    if (!data_) return;
    zen::DataFolder::ClearOverride();
    zen::ObscuredPrefs::Reopen();
    data_.reset();
  }

  // One frame of `dt` seconds, drawn both ways and compared.
  void Frame(float dt = 1.0f / 60) {
    window_->PumpEvents();
    setup_->BeforeFrame();
    engine_->Frame(dt);
    whole_->Render(zen::Scene::Active());
    ++frames_;
    const long long screen = static_cast<long long>(zen::Screen::Width()) * zen::Screen::Height();
    if (parts_->PixelsDrawn() == 0) ++unchanged_;
    if (parts_->OnlyAmbientChanged()) ++ambient_;
    if (parts_->PixelsDrawn() > 0 && parts_->PixelsDrawn() < screen / 4) ++inParts_;
    std::vector<uint8_t> a, b;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    ASSERT_TRUE(parts_->ReadPixels(a, aw, ah));
    ASSERT_TRUE(whole_->ReadPixels(b, bw, bh));
    ASSERT_EQ(aw, bw);
    ASSERT_EQ(ah, bh);
    if (a == b) return;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differ;
    const auto where = std::filesystem::temp_directory_path();
    zen::PngWriter::Write((where / "redraw-parts.png").string(), aw, ah, a, nullptr);
    zen::PngWriter::Write((where / "redraw-whole.png").string(), bw, bh, b, nullptr);
    FAIL() << "frame " << frames_ << ": " << differ << " pixels differ (pictures in "
           << where.string() << "/redraw-*.png)";
  }
  static zentoro::GameLogic* Match() { return zentoro::GameLogic::instance; }
  static glm::vec2 CentreOf(const char* name) {
    const zen::SceneObject* o = zen::Scene::Active().Find(name);
    return o ? zen::UiLayout::ScreenBox(*o).Center() : glm::vec2(-1);
  }
  // Presses and releases a shown button over two frames.
  bool Tap(const char* name) {
    const glm::vec2 at = CentreOf(name);
    if (at.x < 0) return false;
    Push(SDL_MOUSEBUTTONDOWN, at);
    Frame();
    Push(SDL_MOUSEBUTTONUP, at);
    Frame();
    return true;
  }
  void Push(Uint32 type, glm::vec2 device) { zentest::PushMouse(*window_, type, device); }

  std::unique_ptr<zentest::TempDir> data_;
  std::unique_ptr<zen::Engine> engine_;
  std::unique_ptr<zen::Window> window_;
  std::unique_ptr<zen::GlesRenderBackend> whole_;
  zen::GlesRenderBackend* parts_ = nullptr;
  std::unique_ptr<zen::UiEventSystem> ui_;
  zentoro::Options options_;
  std::unique_ptr<zentoro::GameSetup> setup_;
  int frames_ = 0, unchanged_ = 0, inParts_ = 0, ambient_ = 0;
};

// The main menu: the house ad over it at start (its video plays) closed with its button, then
// left alone: the stadium's boards scroll, the buttons shine now and then; a press on a button
// that slides off it before the release tints it and does nothing.
TEST_F(WindowRedraw, TheMenuDrawnInPartsIsTheMenuDrawnWhole) {
  Open("");
  if (HasFatalFailure() || IsSkipped()) return;
  // Long steps cover several shines in few frames.
  for (int i = 0; i < 30 && !HasFatalFailure(); ++i) Frame(1.0f / 20);
  ASSERT_TRUE(Tap("Btn_ActionClose"));
  for (int i = 0; i < 20 && !HasFatalFailure(); ++i) Frame(1.0f / 20);
  frames_ = inParts_ = unchanged_ = ambient_ = 0;
  const glm::vec2 button = CentreOf("Btn_Tournament");
  for (int i = 0; i < 150 && !HasFatalFailure(); ++i) {
    if (i == 100) {
      // Left alone, the menu moved only by itself (boards, shines): such frames may come at
      // a lower rate. The press tints the button: not ambient.
      EXPECT_EQ(ambient_, 100);
      Push(SDL_MOUSEBUTTONDOWN, button);
    }
    if (i == 104) Push(SDL_MOUSEMOTION, {button.x, 20});
    if (i == 106) Push(SDL_MOUSEBUTTONUP, {button.x, 20});
    Frame(1.0f / 20);
    if (i == 100) {
      EXPECT_FALSE(parts_->OnlyAmbientChanged()) << "the pressed button's tint";
    }
  }
  ASSERT_TRUE(zen::Scene::Active().Find("Btn_Tournament")) << "still at the menu";
  // Most frames changed only a strip of the screen, and were drawn in parts.
  EXPECT_GT(inParts_, frames_ / 2) << inParts_ << " of " << frames_;
}

// A match: the whistle, a kick and the ball's flight into the net (the camera follows: whole
// frames), the settling net, then the pause panel over the still match.
TEST_F(WindowRedraw, AMatchWithAFlightAndThePausePanelDrawnInPartsIsTheSame) {
  Open("tournament");
  if (HasFatalFailure() || IsSkipped()) return;
  for (int i = 0; i < 300 && !(Match() && Match()->bCanPlay) && !HasFatalFailure(); ++i) Frame();
  ASSERT_TRUE(Match() && Match()->bCanPlay);
  zentoro::BallController* ball = Match()->m_LatestBC.Get();
  ASSERT_TRUE(ball);
  const glm::vec3 at = zen::Camera::Main()->WorldToScreenPoint(ball->GetTransform().Position());
  const glm::vec2 s(at.x, at.y);
  Push(SDL_MOUSEBUTTONDOWN, s);
  for (int i = 1; i <= 8 && !HasFatalFailure(); ++i) {
    Push(SDL_MOUSEMOTION, s + glm::vec2(-3.0f * i, 40.0f * i));
    Frame();
  }
  Push(SDL_MOUSEBUTTONUP, s + glm::vec2(-24, 330));
  Frame();
  ASSERT_TRUE(ball->Kicked());
  for (int i = 0; i < 150 && !HasFatalFailure(); ++i) Frame();

  auto* pause = zentoro::PauseMenuController::instance;
  ASSERT_TRUE(pause);
  pause->ShowPause();
  const int before = inParts_ + unchanged_;
  for (int i = 0; i < 60 && !HasFatalFailure(); ++i) Frame();
  // Paused, the match stands still: its frames are drawn in parts or not at all.
  EXPECT_GT(inParts_ + unchanged_ - before, 50);
}

}  // namespace
