#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zen {

namespace {
std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  // The XDG rules ignore empty and relative values.
  if (!v || !*v || v[0] != '/') return {};
  return v;
}
}  // namespace

std::filesystem::path DataFolder::Resolve() {
  if (!FolderOverride().empty()) return FolderOverride();
  if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "zentoro";
  if (auto home = FromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "zentoro";
  // No home at all (a bare service account): the working folder is the only safe guess.
  return std::filesystem::current_path() / "zentoro-data";
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Resolve();
  std::filesystem::create_directories(folder);
  return folder;
}

std::string DataFolder::Prepare(const std::filesystem::path& folder) {
  if (folder.empty()) return "no folder named";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(folder, ec)) return "not a folder";
  // The one sure test of a read-only mount or a folder without rights: make a file there.
  std::string probe = (folder / ".zentoro-write-test.XXXXXX").string();
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

bool DataFolder::HasOverride() {
  return !FolderOverride().empty();
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  FolderOverride() = folder;
}

}  // namespace zen
