#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace zen {

// A persistent key-value store of strings and integers kept in one file (plus its backup,
// see AtomicFile). Every change is written to disk before the call returns, so a value
// stored is there after a kill right after. Setting a key to the value it holds writes
// nothing when both files are known to hold the store as it is (the game's menu stores the
// unchanged record each time it opens, and the four flushes of a write were the longest wait
// of its first frame). The file format is up to the subclass.
//
// What the files hold is never lost to a bad start:
//  - a damaged file (torn, garbage, failed authentication) falls back to the backup with one
//    log line; when both are damaged they are set aside ("<name>.damaged") and the store
//    starts empty;
//  - a file that cannot be read at all (no rights, an I/O error, not a regular file, too
//    large) is not damage: the store goes on in memory (from the backup if that reads), says
//    so in one log line and never saves over it, so the values are there once the cause is
//    fixed;
//  - a store opened read-only changes nothing on disk, not even to repair it.
class PrefsStore {
 public:
  enum class Access { ReadWrite, ReadOnly };

  virtual ~PrefsStore() = default;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key that holds an integer reads as `fallback` here, and the other way round.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, const std::string& value);
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the whole store; false (and one log line) when the disk refused it. A store that
  // is read-only, or whose files could not be read, writes nothing and returns false.
  bool Save();
  // Whether the last write (a Set…, DeleteKey, DeleteAll or Save) reached the disk.
  bool LastSaveSucceeded() const { return lastSaveOk_; }
  // Forgets what is in memory and reads the files again.
  void Reload();
  const std::filesystem::path& File() const { return file_; }
  // False when saving is refused: opened read-only, or the files could not be read.
  bool Writable() const { return access_ == Access::ReadWrite && unreadable_.empty(); }
  // Why the files could not be read, empty when they could.
  const std::string& Unreadable() const { return unreadable_; }
  // The file `name` in `folder`, the folder made first when the store may write. A folder
  // that cannot be made shows up as a failed save, never as a crash here.
  static std::filesystem::path FileIn(const std::filesystem::path& folder, const char* name,
                                      Access access);

 protected:
  explicit PrefsStore(std::filesystem::path file, Access access = Access::ReadWrite);
  // How a copy turned out: its bytes, or why not.
  enum class CopyState { Read, Missing, Damaged, Unreadable };
  // File bytes of the store's JSON text, and back. Decode returns nullopt with a reason
  // for bytes that are not a store.
  virtual std::string Encode(const std::string& json) const = 0;
  virtual std::optional<std::string> Decode(const std::string& bytes,
                                            std::string& reason) const = 0;
  // Runs before every write; false with a reason stops it (the obscured store writes its key
  // first, so enciphered files never sit on disk under a key that is not there).
  virtual bool PrepareWrite(std::string& /*error*/) { return true; }
  // Run at the start and the end of every Reload (the obscured store reads its keys first,
  // and afterwards settles on the key it writes with).
  virtual void BeginReload() {}
  virtual void EndReload() {}
  // A reason of the subclass's own why no copy can be used, given before any copy is read
  // (a key that could not be read); the store then acts as for an unreadable file.
  virtual std::string UnreadableCause() const { return {}; }
  Access GetAccess() const { return access_; }

 private:
  using Value = std::variant<std::string, int>;
  using Map = std::map<std::string, Value>;
  // The map stored in `path`, or how it failed with a reason.
  CopyState ReadCopy(const std::filesystem::path& path, Map& out, std::string& reason) const;
  std::string ToJson() const;
  // Both copies are damaged: moves them out of the way; the names for the log.
  std::string SetAsideDamaged();
  void ReadCopies();
  // Whether `key` holds `value` already and both files hold the store as it is, so that
  // setting it has nothing to write.
  bool AlreadyStored(const std::string& key, const Value& value);

  std::filesystem::path file_;
  Access access_;
  Map values_;
  std::string unreadable_;
  bool lastSaveOk_ = true;
  bool filesHoldValues_ = false;  // the main file and its backup both hold values_
};

}  // namespace zen
