#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace zen {

// The enciphered preference store: "obscured.prefs" in the data folder, its contents
// (keys and values) enciphered and authenticated with XChaCha20-Poly1305 under a random key
// made at first start and kept in "obscured.key" (mode 0600) beside it. This keeps casual
// edits out of the saved record: a file changed by hand fails authentication, is read as
// absent with one log line and the store falls back to its intact last good copy. It is not
// secrecy against someone who reads the key file.
//
// The key is kept like the store, with a last good copy. Both copies of the key are tried on
// both copies of the store; a store that authenticates under neither (the key lost or
// damaged, or the store damaged) is set aside, never overwritten, and a new key is made,
// written before the first store that uses it. A key that cannot be read at all (no rights,
// not a regular file) leaves the store unread and unwritten, like an unreadable store file.
class ObscuredPrefs : public PrefsStore {
 public:
  static constexpr const char* kFileName = "obscured.prefs";
  static constexpr const char* kKeyFileName = "obscured.key";
  explicit ObscuredPrefs(const std::filesystem::path& folder, Access access = Access::ReadWrite);
  ~ObscuredPrefs() override;

  // The process-wide store in DataFolder::Resolve(), opened on first use.
  static ObscuredPrefs& Get();
  // Drops the process-wide store: the next Get() opens the files again, in the data folder
  // of that moment.
  static void Reopen();

 protected:
  std::string Encode(const std::string& json) const override;
  std::optional<std::string> Decode(const std::string& bytes, std::string& reason) const override;
  bool PrepareWrite(std::string& error) override;
  void BeginReload() override;
  void EndReload() override;
  std::string UnreadableCause() const override { return keyUnreadable_; }

 private:
  using Key = std::array<unsigned char, 32>;
  void ReadKeys();
  void UseKey(const Key& key) const;

  std::filesystem::path keyFile_;
  // The keys found on disk, the main copy's first; Decode tries each and keeps the one that
  // opened the store as key_.
  std::vector<Key> candidates_;
  std::optional<Key> mainKey_, backupKey_;  // what each key file holds, when it is a key
  mutable Key key_{};
  mutable bool haveKey_ = false;
  // Whether both key files hold key_ (else they are written before the next save).
  mutable bool keyOnDisk_ = false;
  std::string keyProblem_;     // "missing" or "damaged", for the log
  std::string keyUnreadable_;  // why a key file could not be read at all
  std::string mainKeyState_;   // what is wrong with the main key file, for the log
};

}  // namespace zen
