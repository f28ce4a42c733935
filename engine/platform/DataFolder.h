#pragma once
#include <filesystem>

namespace zen {

// Where the player's files live: the --data-dir override if one is set, else
// $XDG_DATA_HOME/zentoro, else $HOME/.local/share/zentoro. Created with its parents on
// first use.
class DataFolder {
 public:
  // The folder, created if missing. Throws std::filesystem::filesystem_error when it
  // cannot be created (a read-only parent, a file in the way).
  static std::filesystem::path Path();
  // The folder without touching the disk.
  static std::filesystem::path Resolve();
  // Makes the folder when missing and checks that files can be made in it; an empty text
  // when it can be used, else the reason ("not a folder", "Read-only file system", …).
  static std::string Prepare(const std::filesystem::path& folder);
  // Points the data folder elsewhere (--data-dir, tests). An empty path clears it.
  static void SetOverride(const std::filesystem::path& folder);
  static void ClearOverride() { SetOverride({}); }
  static bool HasOverride();
};

}  // namespace zen
