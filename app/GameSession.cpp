#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/GameSetup.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/WindowOpening.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/Cloth.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebRequests.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/render/ShownTextures.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiEventSystem.h"

namespace zentoro {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
// A player's window that nobody has touched for a while, and whose picture changes only by
// ambient motion (the boards' adverts, a shine), shows a new frame every second refresh:
// the boards move at the same speed in steps of 1.7 pixels instead of 0.85, and half as many
// frames are worked out and drawn. Any input, or any other change, brings every refresh back.
constexpr double kQuietSeconds = 2.0;
constexpr int kQuietFramePeriods = 2;

// A switch for comparing the game's drawing ways: set to anything but empty or "0".
bool SwitchedOn(const char* name) {
  const char* value = std::getenv(name);
  return value && *value && *value != '0';
}
}  // namespace

GameSession::GameSession(Options options) : options_(std::move(options)) {}

GameSession::~GameSession() = default;

bool GameSession::Start() {
  const Options& options = options_;
  std::string contentError;
  auto content = zen::ContentFolder::Locate(options.contentDir, zen::ContentFolder::ExecutableDir(),
                                            contentError);
  if (!content) {
    std::fprintf(stderr, "zentoro: %s\n", contentError.c_str());
    exitCode_ = 2;
    return false;
  }
  zen::ContentFolder::Use(*content);
  if (!options.scriptPath.empty()) {
    std::string error;
    auto parsed = Script::Load(options.scriptPath, error);
    if (!parsed) {
      std::fprintf(stderr, "zentoro: %s\n", error.c_str());
      exitCode_ = 2;
      return false;
    }
    script_ = std::make_unique<Script>(std::move(*parsed));
  }
  if (options.seed) zen::Random::Seed(*options.seed);
  if (!options.dataDir.empty()) zen::DataFolder::SetOverride(options.dataDir);
  // Checked before anything plays, so a folder that cannot hold the record is one clear line
  // rather than a game that silently keeps nothing.
  const std::filesystem::path dataFolder = zen::DataFolder::Resolve();
  if (std::string why = zen::DataFolder::Prepare(dataFolder); !why.empty()) {
    std::fprintf(stderr, "zentoro: cannot use the data folder \"%s\": %s\n", dataFolder.c_str(),
                 why.c_str());
    exitCode_ = 2;
    return false;
  }
  if (!options.deviceModel.empty()) zen::DeviceInfo::SetModel(options.deviceModel);

  zen::EngineOptions engineOptions;
  engineOptions.screenWidth = options.screenWidth;
  engineOptions.screenHeight = options.screenHeight;
  engine_ = std::make_unique<zen::Engine>(engineOptions);
  zen::Engine& engine = *engine_;

  // A recording starts with the game: its sounds are made before the device opens, not on
  // first play. Otherwise each sound is made when it first plays, so start-up stays quick.
  if (!options.audioCapturePath.empty()) SoundLibrary::Shared()->Prepare();
  // The sound output comes before the window opens: its device is chosen through the
  // environment, which must not change while the window's thread reads it. In a page, the
  // hook that lets audio contexts go on the player's first touch comes before it: the browser
  // holds every context, and only those made after the hook are let go.
  zen::BrowserPage::UnlockOnFirstGesture();
  zen::AudioOptions audioOptions;
  audioOptions.captureWavPath = options.audioCapturePath;
  engine.SetAudio(zen::CreateAudioBackend(audioOptions));
  // Headless, nothing is drawn: the net's cloth, which is only looks, is left hanging.
  zen::Cloth::SetSimulated(!options.headless);
  // The window opens on a thread of its own while the menu loads here. Without a display
  // there is nothing to play in: that is told before the game loads.
  std::unique_ptr<WindowOpening> opening;
  if (!options.headless) {
    zen::Window::Options windowOptions;
#ifdef __EMSCRIPTEN__
    windowOptions.screenFollowsWindow = true;  // a page's canvas is the device screen
#else
    windowOptions.screenFollowsWindow = false;  // the device screen is --size, shown scaled
#endif
    windowOptions.focusPausesApp = !script_;  // a script replays exactly, focused or not
    opening = std::make_unique<WindowOpening>(windowOptions);
  }

  if (opening && !opening->DisplayAnswers()) {
    std::fprintf(stderr, "zentoro: %s; try --headless\n", opening->Take().error.c_str());
    exitCode_ = 1;
    return false;
  }

  webRequests_ = std::make_unique<zen::WebRequests>();  // advanced once a frame on this thread
  engine.AddHooks(webRequests_.get());
  // Presses on buttons and lists, before the game sees them.
  ui_ = std::make_unique<zen::UiEventSystem>(engine.Hooks());

  setup_ = std::make_unique<GameSetup>(engine, options);
  setup_->Start();

  if (opening) {
    // What the first frame shows is painted, and its texts rendered, while the window still
    // opens.
    zen::ShownTextures::Paint(engine.Scenes().Active());
    auto texts = std::make_unique<zen::GlTextCache>();
    texts->RenderAhead(engine.Scenes().Active());
    WindowOpening::Result opened = opening->Take();
    if (!opened.window) {
      std::fprintf(stderr, "zentoro: %s; try --headless\n", opened.error.c_str());
      exitCode_ = 1;
      return false;
    }
    window_ = std::move(opened.window);
    std::unique_ptr<zen::GlesRenderBackend>& renderer = opened.renderer;
    // Screenshots read the device screen's exact picture, which only the offscreen target
    // keeps; otherwise frames go straight into the window.
    renderer->drawOffscreen =
        script_ &&
        std::any_of(script_->Commands().begin(), script_->Commands().end(),
                    [](const auto& c) { return c.kind == ScriptCommand::Kind::Screenshot; });
    // A player's window shows a frame again only when its picture changed, and then draws
    // only what changed (ZENTORO_FULL_REDRAW=1 draws every changed frame whole, to compare).
    renderer->skipUnchangedFrames = !renderer->drawOffscreen;
    renderer->partialRedraw = !renderer->drawOffscreen && !SwitchedOn("ZENTORO_FULL_REDRAW");
    // ZENTORO_NO_OVER_KEPT=1 draws a scrolling board's rectangle whole, to compare.
    renderer->overKeptRedraw = !SwitchedOn("ZENTORO_NO_OVER_KEPT");
    // ZENTORO_FULL_RATE=1 keeps every refresh for ambient motion too, to compare.
    lowerAmbientRate_ = !SwitchedOn("ZENTORO_FULL_RATE");
    renderer->UseTexts(std::move(texts));
    gles_ = renderer.get();
    engine.SetRenderer(std::move(renderer));
    window_->OnWheel([](glm::vec2 notches) {
      if (zen::UiEventSystem* ui = zen::UiEventSystem::Current()) ui->Scroll(notches);
    });
  }

  if (script_) runner_ = std::make_unique<ScriptRunner>(std::move(*script_), host_, kFrameTime);

  // Scripts and headless runs step 1/60 s frames; a window without a script runs on the clock
  // (its swap keeps it to the display's refresh rate), and a script in a window keeps to 60
  // frames a second. A recording of the sound is mixed in game time and needs no pacing.
  last_ = nextFrame_ = std::chrono::steady_clock::now();
  return true;
}

bool GameSession::Frame() {
  zen::Engine& engine = *engine_;
  if (window_ && !window_->PumpEvents()) {
    exitCode_ = setup_->ExitCode();
    return false;
  }
  if (runner_) {
    auto status = runner_->BeforeFrame();
    if (status == ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "zentoro: %s: %s\n", options_.scriptPath.c_str(),
                   runner_->Error().c_str());
      exitCode_ = 2;
      return false;
    }
    if (status == ScriptRunner::Status::HandedOver && window_) {
      // From here the game is the player's: on the clock, until the window is closed.
      runner_.reset();
      last_ = std::chrono::steady_clock::now();
    } else if (status != ScriptRunner::Status::Running) {
      exitCode_ = setup_->ExitCode();
      return false;
    }
  }
  if (engine.QuitRequested()) {
    exitCode_ = setup_->ExitCode();
    return false;
  }
  float dt = kFrameTime;
  if (window_ && !runner_) {
    auto now = std::chrono::steady_clock::now();
    dt = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.001f, 0.1f);
    last_ = now;
  }
#ifndef __EMSCRIPTEN__  // a page's frames come from the browser, one a display refresh
  if (window_ && runner_) {
    // The first frame is drawn at once; each later one 1/60 s after the one before.
    if (firstFrame_)
      nextFrame_ = std::chrono::steady_clock::now();
    else
      std::this_thread::sleep_until(nextFrame_ += std::chrono::microseconds(16667));
  }
#endif
  firstFrame_ = false;
  setup_->BeforeFrame();
  engine.Frame(dt);
  if (window_ && gles_ && !gles_->FrameDrawn())
    window_->SkipSwap();  // the window already shows this picture
  else if (window_ && gles_)
    window_->Show(gles_->ShownAreas());
  else if (window_)
    window_->Swap();
  if (window_ && gles_ && !runner_ && lowerAmbientRate_) {
    const bool quiet = window_->SecondsSinceInput() >= kQuietSeconds && gles_->OnlyAmbientChanged();
    window_->SetFramePeriods(quiet ? kQuietFramePeriods : 1);
  }
  exitCode_ = setup_->ExitCode();
  return !setup_->Finished();
}

}  // namespace zentoro
