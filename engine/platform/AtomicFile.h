#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

// Files that survive a crash or a kill at any moment. A write goes to a temporary file in
// the same folder, is flushed to disk and renamed over the target (the folder is flushed
// too); then the same bytes go the same way to the backup "<name>.bak". So the target and
// its backup are each always either the old or the new content, never a torn mix, and a
// damaged target still has an intact twin. The temporary file is created exclusively and
// never through a link, so a file planted under its name is never written through.
class AtomicFile {
 public:
  // Writes `bytes` to `file`, then to its backup, each created with `mode` (less the umask).
  // Returns false with the reason in `error` when the file could not be written; whether the
  // backup was written too goes to `backupWritten` when given.
  static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                    mode_t mode = 0600, bool* backupWritten = nullptr);
  // Stores are small: a file larger than this is not one of ours.
  static constexpr size_t kDefaultMaxBytes = 4u << 20;
  // The whole file; nullopt when it is missing (error left empty) or unreadable (reason in
  // `error`). Only a regular file of at most `maxBytes` is read: a link, a folder, a pipe, a
  // device or an oversized file is unreadable, and opening never blocks.
  static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                         size_t maxBytes = kDefaultMaxBytes);
  static std::filesystem::path BackupOf(const std::filesystem::path& file);
  // Moves `file` out of the way under "<name>.damaged" (".damaged.2", … when taken), never
  // replacing anything, and returns the new name; nullopt with the reason in `error`.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                       std::string& error);
  // Removes temporary files of `file` and its backup left by writers killed mid-write.
  static void RemoveStaleTemporaries(const std::filesystem::path& file);

 private:
  static bool WriteOne(const std::filesystem::path& target, std::string_view bytes,
                       std::string& error, mode_t mode);
};

}  // namespace zen
