/*
 * Chooses between the prefs command, the help or version text, and a game. A bad command line
 * returns 2 before any session exists; a game's exit code comes from its session or, in a browser,
 * from BrowserLoop.
 */
#include "app/GameApp.h"

#include <cstdio>

#include "app/BrowserLoop.h"
#include "app/GameSession.h"
#include "app/PrefsCommand.h"

namespace zentoro {

int GameApp::Main(const std::vector<std::string>& args) {
  // Tested before the options because prefs takes its own arguments, which ParseCommandLine would
  // refuse as unknown.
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
#ifdef __EMSCRIPTEN__
  return BrowserLoop::Run(options);
#else
  GameSession session(options);
  if (!session.Start()) return session.ExitCode();
  while (session.Frame()) {
  }
  return session.ExitCode();
#endif
}

}  // namespace zentoro
