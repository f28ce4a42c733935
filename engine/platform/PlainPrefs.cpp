/*
 * Supplies the folder, the file name and a shared lazily made instance for the plain JSON form of
 * PrefsStore.
 */
#include "engine/platform/PlainPrefs.h"

#include <memory>

#include "engine/platform/DataFolder.h"

namespace zen {

namespace {
std::unique_ptr<PlainPrefs>& SharedPlain() {
  static std::unique_ptr<PlainPrefs> store;
  return store;
}
}  // namespace

PlainPrefs::PlainPrefs(const std::filesystem::path& folder, Access access)
    : PrefsStore(FileIn(folder, kFileName, access), access) {
  // Called here, not in the base constructor, where the virtual Decode would not yet reach this
  // class.
  Reload();
}

PlainPrefs& PlainPrefs::Get() {
  if (!SharedPlain()) SharedPlain() = std::make_unique<PlainPrefs>(DataFolder::Resolve());
  return *SharedPlain();
}

void PlainPrefs::Reopen() {
  SharedPlain().reset();
}

}  // namespace zen
