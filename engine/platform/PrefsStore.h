#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace zen {

// A persistent key-value store of strings and integers kept in one file (plus its backup,
// see AtomicFile). Every change is written to disk before the call returns, so a value
// stored is there after a kill right after. A file that cannot be read (missing, torn,
// garbage, failed authentication) falls back to the backup with one log line; when neither
// can be read the store starts empty. The file format is up to the subclass.
class PrefsStore {
 public:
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
  // Writes the whole store; false (and one log line) when the disk refused it.
  bool Save();
  // Forgets what is in memory and reads the files again.
  void Reload();
  const std::filesystem::path& File() const { return file_; }

 protected:
  explicit PrefsStore(std::filesystem::path file);
  // File bytes of the store's JSON text, and back. Decode returns nullopt with a reason
  // for bytes that are not a store.
  virtual std::string Encode(const std::string& json) const = 0;
  virtual std::optional<std::string> Decode(const std::string& bytes,
                                            std::string& reason) const = 0;

 private:
  using Value = std::variant<std::string, int>;
  using Map = std::map<std::string, Value>;
  // The map stored in `path`; nullopt with a reason when missing (empty reason) or unusable.
  std::optional<Map> ReadCopy(const std::filesystem::path& path, std::string& reason) const;
  std::string ToJson() const;

  std::filesystem::path file_;
  Map values_;
};

}  // namespace zen
