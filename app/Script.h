#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zentoro {

// One line of a play script. Coordinates are device pixels from the bottom-left.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Frames,
    Press,
    Move,
    Release,
    Swipe,
    SwipeBall,
    Tap,
    Key,
    AdComplete,
    AdSkip,
    Challenge,
    Reward,
    Screenshot,
    Dump,
    Quit,
    PlayOn
  };
  Kind kind;
  int line = 0;
  std::vector<float> numbers;  // coordinates, seconds, bow, counts
  std::string text;            // file, button or object name, key, reward key
  std::string text2;           // reward value
  // Joined to the command before it with ";": both are input of the same frame.
  bool sharesFrame = false;
};

// What a script may ask for; anything beyond is an error naming the line.
struct ScriptLimits {
  static constexpr float kMaxWaitSeconds = 3600;    // one command waits at most an hour
  static constexpr float kMaxFrames = 216000;       // an hour of frames
  static constexpr float kMaxSwipeSeconds = 10;     // a swipe is a gesture, not a hold
  static constexpr float kMaxCoordinate = 100000;   // pixels, well past any screen
  static constexpr float kMaxChallengeMode = 1000;  // as --challenge
  static constexpr size_t kMaxBytes = size_t(16) << 20;
};

// A parsed script. Parsing checks every line before anything runs.
class Script {
 public:
  // The script, or nothing with "line N: reason" in `error`.
  static std::optional<Script> Parse(const std::string& source, std::string& error);
  static std::optional<Script> Load(const std::string& path, std::string& error);
  // Every command as a line shows it ("swipe X1 Y1 X2 Y2 SECONDS [BOW]") and what it does,
  // by name.
  struct Usage {
    std::string line, help;
  };
  static std::vector<Usage> Usages();

  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace zentoro
