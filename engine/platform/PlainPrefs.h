#pragma once
#include <filesystem>

#include "engine/platform/PrefsStore.h"

namespace zen {

// The engine's plain preference store: "prefs.json" (readable JSON) in the data folder.
//   zen::PlainPrefs::Get().SetString("FirstLaunch", "false");
class PlainPrefs : public PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  // Opens (or starts) the store in `folder`, creating the folder when missing (read-write).
  explicit PlainPrefs(const std::filesystem::path& folder, Access access = Access::ReadWrite);

  // The process-wide store in DataFolder::Resolve(), opened on first use.
  static PlainPrefs& Get();
  // Drops the process-wide store: the next Get() opens the files again, in the data folder
  // of that moment (tests simulate a restart or switch folders this way).
  static void Reopen();

 protected:
  std::string Encode(const std::string& json) const override { return json + "\n"; }
  std::optional<std::string> Decode(const std::string& bytes, std::string&) const override {
    return bytes;
  }
};

}  // namespace zen
