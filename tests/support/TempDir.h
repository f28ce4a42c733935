#pragma once
#include <filesystem>
#include <string>

namespace zentest {

// A fresh empty folder under $TMPDIR (or /tmp), removed with everything in it when the
// object goes away.
//   zentest::TempDir dir;
//   zen::DataFolder::SetOverride(dir.Path());
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes `text` to the file `name` in the folder (parents created) and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const;
  // The whole content of the file `name`, or "" when it is missing.
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zentest
