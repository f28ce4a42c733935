#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace zentoro {

// One free-kick layout as the level files describe it. The goal's line is z = 0 with the goal
// mouth centred on x = 0; the pitch lies towards -z.
struct LevelLayout {
  std::string name;
  float distance = 20.0f;  // metres from the ball to the centre of the goal line
  float angle = 0.0f;      // degrees off the goal's axis; + puts the ball right of it (x > 0)
  int wallCount = 3;       // players in the wall (2 to 5)
  float wallShift =
      0.0f;  // sideways offset of the wall's centre from the line ball-goal (+ = right)
  float wallMoveRange = 0.3f;
  float wallMoveSpeed = 0.3f;
  float keeperX = 0.0f;
  glm::vec2 keeperRange{-2.0f, 2.0f};
  float keeperSpeed = 1.0f;
  glm::vec2 bonus{0.0f, 1.6f};  // (x, y) of the bonus target in the goal mouth
  bool ownBonusBall = false;    // the level carries its own "Bonus_Ball" and "Arrow" (tutorial)

  // The tutorial's hint for the level: the swipe it shows (as a finger on a 640 x 960 screen
  // would make it, starting on the ball) and its line of text.
  struct Hint {
    float seconds = 0.2f;   // how long the swipe takes
    float length = 300.0f;  // pixels from press to release
    float bow = 0.0f;       // sideways bend at its middle, + = right
    float endX = 0.0f;      // how far the release lies to the side of the press, + = right
    std::string text;

    // Where the release lies from the press, x right and y up.
    glm::vec2 End() const;
  };
  std::optional<Hint> hint;

  // Reads one layout; nothing (and a reason) when a value is missing or out of range.
  static std::optional<LevelLayout> FromJson(const nlohmann::json& j, std::string& error);
};

// A level list as a file holds it: an array of layouts, where null is an empty slot.
struct LevelList {
  std::vector<std::optional<LevelLayout>> entries;

  // Reads a level file; on any error one log line names the file and the entry, and
  // the list holds what could be read (a bad entry becomes an empty slot).
  static LevelList Load(const std::string& path);
  // The same from the file's text; `path` only names it in the log.
  static LevelList Parse(const std::string& text, const std::string& path);
  static constexpr size_t kMaxFileBytes = 1u << 20;
  // levels/<file> in the content folder in use.
  static std::string ContentPath(const std::string& file);
};

}  // namespace zentoro
