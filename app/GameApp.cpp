#include "app/GameApp.h"

#include <cstdio>
#include <memory>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace zentoro {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
}

int GameApp::Main(const std::vector<std::string>& args) {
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

  zen::EngineOptions engineOptions;
  engineOptions.screenWidth = options.screenWidth;
  engineOptions.screenHeight = options.screenHeight;
  zen::Engine engine(engineOptions);

  GameHost host;
  if (!script) {
    std::fprintf(stderr, "zentoro: nothing to play yet without --script\n");
    return 0;
  }
  ScriptRunner runner(std::move(*script), host, kFrameTime);
  for (;;) {
    auto status = runner.BeforeFrame();
    if (status == ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "zentoro: %s: %s\n", options.scriptPath.c_str(), runner.Error().c_str());
      return 2;
    }
    if (status == ScriptRunner::Status::Finished || engine.QuitRequested()) break;
    engine.Frame(kFrameTime);
  }
  return 0;
}

}  // namespace zentoro
