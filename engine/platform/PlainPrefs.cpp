#include "engine/platform/PlainPrefs.h"

#include <memory>

#include "engine/platform/DataFolder.h"

namespace zen {

namespace {
std::unique_ptr<PlainPrefs>& Shared() {
  static std::unique_ptr<PlainPrefs> store;
  return store;
}
std::filesystem::path Prepared(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  return folder / PlainPrefs::kFileName;
}
}  // namespace

PlainPrefs::PlainPrefs(const std::filesystem::path& folder) : PrefsStore(Prepared(folder)) {
  Reload();
}

PlainPrefs& PlainPrefs::Get() {
  if (!Shared()) Shared() = std::make_unique<PlainPrefs>(DataFolder::Path());
  return *Shared();
}

void PlainPrefs::Reopen() {
  Shared().reset();
}

}  // namespace zen
