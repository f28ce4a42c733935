#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/GameHost.h"
#include "app/GameSetup.h"
#include "app/PrefsCommand.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebRequests.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"

namespace zentoro {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
}

int GameApp::Main(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "prefs")
    return RunPrefsCommand(std::vector<std::string>(args.begin() + 1, args.end()));
  std::string error;
  auto options = ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "zentoro: %s\n", error.c_str());
    return 2;
  }
  if (options->showHelp) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options->showVersion) {
    std::printf("zentoro %s\n", ZEN_VERSION);
    return 0;
  }
  return Run(*options);
}

int GameApp::Run(const Options& options) {
  std::string contentError;
  auto content = zen::ContentFolder::Locate(options.contentDir, zen::ContentFolder::ExecutableDir(),
                                            contentError);
  if (!content) {
    std::fprintf(stderr, "zentoro: %s\n", contentError.c_str());
    return 2;
  }
  zen::ContentFolder::Use(*content);
  std::unique_ptr<Script> script;
  if (!options.scriptPath.empty()) {
    std::string error;
    auto parsed = Script::Load(options.scriptPath, error);
    if (!parsed) {
      std::fprintf(stderr, "zentoro: %s\n", error.c_str());
      return 2;
    }
    script = std::make_unique<Script>(std::move(*parsed));
  }
  if (options.seed) zen::Random::Seed(*options.seed);
  if (!options.dataDir.empty()) zen::DataFolder::SetOverride(options.dataDir);
  // Checked before anything plays, so a folder that cannot hold the record is one clear line
  // rather than a game that silently keeps nothing.
  const std::filesystem::path dataFolder = zen::DataFolder::Resolve();
  if (std::string why = zen::DataFolder::Prepare(dataFolder); !why.empty()) {
    std::fprintf(stderr, "zentoro: cannot use the data folder \"%s\": %s\n", dataFolder.c_str(),
                 why.c_str());
    return 2;
  }
  if (!options.deviceModel.empty()) zen::DeviceInfo::SetModel(options.deviceModel);

  zen::EngineOptions engineOptions;
  engineOptions.screenWidth = options.screenWidth;
  engineOptions.screenHeight = options.screenHeight;
  zen::Engine engine(engineOptions);

  // The window comes first: without a display there is nothing to play in.
  std::unique_ptr<zen::Window> window;
  zen::GlesRenderBackend* gles = nullptr;  // owned by the engine
  if (!options.headless) {
    window = std::make_unique<zen::Window>();
    zen::Window::Options windowOptions;
    windowOptions.screenFollowsWindow = false;  // the device screen is --size, shown scaled
    std::string why = window->Open(windowOptions);
    if (!why.empty()) {
      std::fprintf(stderr, "zentoro: cannot open a window (%s); try --headless\n", why.c_str());
      return 1;
    }
    std::string error;
    auto renderer = zen::GlesRenderBackend::Create(*window, &error);
    if (!renderer) {
      std::fprintf(stderr, "zentoro: cannot draw in the window (%s); try --headless\n",
                   error.c_str());
      return 1;
    }
    // Screenshots read the device screen's exact picture, which only the offscreen target
    // keeps; otherwise frames go straight into the window.
    renderer->drawOffscreen =
        script &&
        std::any_of(script->Commands().begin(), script->Commands().end(),
                    [](const auto& c) { return c.kind == ScriptCommand::Kind::Screenshot; });
    // A player's window shows a frame again only when its picture changed.
    renderer->skipUnchangedFrames = !renderer->drawOffscreen;
    gles = renderer.get();
    engine.SetRenderer(std::move(renderer));
  }
  // A recording starts with the game: its sounds are made before the device opens, not on
  // first play. Otherwise each sound is made when it first plays, so start-up stays quick.
  if (!options.audioCapturePath.empty()) SoundLibrary::Shared()->Prepare();
  zen::AudioOptions audioOptions;
  audioOptions.captureWavPath = options.audioCapturePath;
  engine.SetAudio(zen::CreateAudioBackend(audioOptions));

  zen::WebRequests webRequests;  // web requests advance once a frame on this thread
  engine.AddHooks(&webRequests);
  zen::UiEventSystem ui(engine);  // presses on buttons and lists, before the game sees them

  GameSetup setup(engine, options);
  setup.Start();

  GameHost host;
  std::unique_ptr<ScriptRunner> runner;
  if (script) runner = std::make_unique<ScriptRunner>(std::move(*script), host, kFrameTime);

  // Scripts and headless runs step 1/60 s frames; a window without a script runs on the clock
  // (its swap keeps it to the display's refresh rate). A script in a window, and a run that
  // records its sound, keep to 60 frames a second, so the recording lines up with game time
  // (the recorder mixes in real time).
  const bool paced = window || !options.audioCapturePath.empty();
  auto last = std::chrono::steady_clock::now();
  auto nextFrame = last;
  bool firstFrame = true;
  for (;;) {
    if (window && !window->PumpEvents()) break;
    if (runner) {
      auto status = runner->BeforeFrame();
      if (status == ScriptRunner::Status::Failed) {
        std::fprintf(stderr, "zentoro: %s: %s\n", options.scriptPath.c_str(),
                     runner->Error().c_str());
        return 2;
      }
      if (status == ScriptRunner::Status::Finished) break;
    }
    if (engine.QuitRequested()) break;
    float dt = kFrameTime;
    if (window && !runner) {
      auto now = std::chrono::steady_clock::now();
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
      last = now;
    }
    if (paced && (runner || !window)) {
      // The first frame is drawn at once; each later one 1/60 s after the one before.
      if (firstFrame)
        nextFrame = std::chrono::steady_clock::now();
      else
        std::this_thread::sleep_until(nextFrame += std::chrono::microseconds(16667));
    }
    firstFrame = false;
    setup.BeforeFrame();
    engine.Frame(dt);
    if (window && gles && !gles->FrameDrawn())
      window->SkipSwap();  // the window already shows this picture
    else if (window)
      window->Swap();
    if (setup.Finished()) break;
  }
  return setup.ExitCode();
}

}  // namespace zentoro
