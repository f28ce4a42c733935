#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zentoro {

// What the player or a test asked for on the command line.
struct Options {
  bool headless = false;
  std::string scriptPath;
  std::string dataDir;
  std::string contentDir;  // --content-dir DIR: the game's read-only files; empty: found
  std::optional<unsigned long long> seed;
  int screenWidth = 640;
  int screenHeight = 960;
  std::string deviceModel;
  std::string mode;  // tutorial | practice | tournament | time-attack, empty: start at the menu
  std::optional<int> challengeMode;
  bool demo = false;
  bool showHelp = false;
  bool showVersion = false;
  std::string audioCapturePath;  // --audio-capture FILE.wav: record what plays
};

// Parses argv (without the program name). On a bad flag or value, returns nothing and
// puts a one-line reason in `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The --help text: every option and every play-script command.
std::string UsageText();

// An option as --help shows it: "--seed", "N", "seed of the random generator (...)".
struct CommandLineFlag {
  const char* name;
  const char* value;  // "" for a switch
  const char* help;
};
std::vector<CommandLineFlag> CommandLineFlags();

}  // namespace zentoro
