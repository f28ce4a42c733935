#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zen {

// Where the game's read-only files (level layouts and other data) live. The first place
// that holds a readable `levels` folder wins, in this order:
//   1. a folder asked for by name (--content-dir), then $ZENTORO_CONTENT_DIR;
//   2. `zentoro-content` beside the executable: a build tree links it to the source's
//      content folder, so a freshly built game runs where it was built;
//   3. the installed layout, `../share/zentoro` from the executable's `bin/` folder (the
//      build fills in the real relative path), so an installed tree can be moved whole.
// A folder asked for by name is never passed over for another one: if it is unusable, that
// is the answer.
class ContentFolder {
 public:
  static constexpr const char* kEnvVar = "ZENTORO_CONTENT_DIR";
  static constexpr const char* kBuildTreeLink = "zentoro-content";

  // Finds the folder for an executable in `executableDir`. `requested` is the --content-dir
  // value, empty when none was given. On failure returns nothing and puts one line in
  // `error` naming every place it looked.
  static std::optional<std::filesystem::path> Locate(const std::filesystem::path& requested,
                                                     const std::filesystem::path& executableDir,
                                                     std::string& error);
  // The folder of the running executable (empty when the system cannot tell).
  static std::filesystem::path ExecutableDir();
  // Why `folder` cannot serve as the content folder, or "" when it can.
  static std::string Problem(const std::filesystem::path& folder);

  // The folder in use; empty until Use() is called.
  static const std::filesystem::path& Path();
  static void Use(const std::filesystem::path& folder);
  // A file in the folder, by its path inside it ("levels/tournament.json").
  static std::filesystem::path File(const std::string& relative) { return Path() / relative; }
};

}  // namespace zen
