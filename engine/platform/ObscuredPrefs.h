#pragma once
#include <array>
#include <filesystem>

#include "engine/platform/PrefsStore.h"

namespace zen {

// The enciphered preference store: "obscured.prefs" in the data folder, its contents
// (keys and values) enciphered and authenticated with XChaCha20-Poly1305 under a random key
// made at first start and kept in "obscured.key" (mode 0600) beside it. This keeps casual
// edits out of the saved record: a file changed by hand fails authentication, is read as
// absent with one log line and the store falls back to its intact last good copy. It is not
// secrecy against someone who reads the key file.
class ObscuredPrefs : public PrefsStore {
 public:
  static constexpr const char* kFileName = "obscured.prefs";
  static constexpr const char* kKeyFileName = "obscured.key";
  explicit ObscuredPrefs(const std::filesystem::path& folder);
  ~ObscuredPrefs() override;

  // The process-wide store in DataFolder::Path(), opened on first use.
  static ObscuredPrefs& Get();
  // Drops the process-wide store: the next Get() opens the files again, in the data folder
  // of that moment.
  static void Reopen();

 protected:
  std::string Encode(const std::string& json) const override;
  std::optional<std::string> Decode(const std::string& bytes, std::string& reason) const override;

 private:
  void LoadOrCreateKey(const std::filesystem::path& folder);
  std::array<unsigned char, 32> key_{};
};

}  // namespace zen
