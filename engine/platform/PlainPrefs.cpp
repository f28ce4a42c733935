#include "engine/platform/PlainPrefs.h"

#include <memory>

#include "engine/platform/DataFolder.h"

namespace zen {

namespace {
std::unique_ptr<PlainPrefs>& Shared() {
  static std::unique_ptr<PlainPrefs> store;
  return store;
}
std::filesystem::path Prepared(const std::filesystem::path& folder, PrefsStore::Access access) {
  // A folder that cannot be made shows up as a failed save, never as a crash here.
  std::error_code ec;
  if (access == PrefsStore::Access::ReadWrite) std::filesystem::create_directories(folder, ec);
  return folder / PlainPrefs::kFileName;
}
}  // namespace

PlainPrefs::PlainPrefs(const std::filesystem::path& folder, Access access)
    : PrefsStore(Prepared(folder, access), access) {
  Reload();
}

PlainPrefs& PlainPrefs::Get() {
  if (!Shared()) Shared() = std::make_unique<PlainPrefs>(DataFolder::Resolve());
  return *Shared();
}

void PlainPrefs::Reopen() {
  Shared().reset();
}

}  // namespace zen
