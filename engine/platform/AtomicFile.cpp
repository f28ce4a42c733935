#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/BrowserStorage.h"

namespace zen {

namespace {

std::string Reason(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.filename().string() + ": " + std::strerror(errno);
}

const char* kTempMarker = ".tmp.";

// A writer's temporary file carries its process id, so two writers never share one.
std::filesystem::path TempOf(const std::filesystem::path& target) {
  return target.string() + kTempMarker + std::to_string(::getpid());
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open folder of", folder);
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) error = Reason("cannot flush folder", folder);
  ::close(fd);
  return ok;
}

}  // namespace

std::filesystem::path AtomicFile::BackupOf(const std::filesystem::path& file) {
  return file.string() + ".bak";
}

bool AtomicFile::WriteOne(const std::filesystem::path& target, std::string_view bytes,
                          std::string& error, mode_t mode) {
  const std::filesystem::path temp = TempOf(target);
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kCreate, mode);
  if (fd < 0 && errno == EEXIST) {
    // Left by an earlier process with our id, or planted: removing the name (a link is
    // removed, not followed) and creating afresh keeps whatever it pointed to untouched.
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), kCreate, mode);
  }
  if (fd < 0) {
    error = Reason("cannot create", temp);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename: otherwise a power cut could leave the new name on empty data.
  if (::fsync(fd) != 0) {
    error = Reason("cannot flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = Reason("cannot replace", target);
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolder(target.parent_path(), error);
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes,
                       std::string& error, mode_t mode, bool* backupWritten) {
  error.clear();
  if (backupWritten) *backupWritten = false;
  if (!WriteOne(file, bytes, error, mode)) return false;
  // The target already holds the new bytes; a failed backup only weakens the next recovery.
  std::string backupError;
  const bool backup = WriteOne(BackupOf(file), bytes, backupError, mode);
  if (backupWritten) *backupWritten = backup;
  BrowserStorage::Flush();  // in a browser the folder lasts only once copied to its storage
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string& error,
                                            size_t maxBytes) {
  error.clear();
  // Non-blocking, so a pipe planted under the name cannot stall the game at start.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP)
      error = file.filename().string() + " is a link, not a file";
    else if (errno != ENOENT)
      error = Reason("cannot open", file);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = Reason("cannot examine", file);
    ::close(fd);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = file.filename().string() + " is not a regular file";
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = file.filename().string() + " is too large (" + std::to_string(st.st_size) +
            " bytes, at most " + std::to_string(maxBytes) + ")";
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read", file);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > maxBytes) {  // grew while we read it
      error = file.filename().string() + " is too large";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return out;
}

std::optional<std::filesystem::path> AtomicFile::SetAside(const std::filesystem::path& file,
                                                          std::string& error) {
  error.clear();
  for (int n = 1; n < 1000; ++n) {
    std::string aside = file.string() + ".damaged";
    if (n > 1) aside.append(".").append(std::to_string(n));
    // link() fails on an existing name, so nothing set aside earlier is ever replaced.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      ::unlink(file.c_str());
      std::string syncError;
      SyncFolder(file.parent_path(), syncError);
      return aside;
    }
    if ((errno == EPERM || errno == EOPNOTSUPP) && !std::filesystem::exists(aside)) {
      // A file system without hard links: a plain rename to the free name.
      if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
    }
    if (errno != EEXIST) {
      error = Reason("cannot set aside", file);
      return std::nullopt;
    }
  }
  error = "too many copies set aside already";
  return std::nullopt;
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + kTempMarker;
  const std::string backupPrefix = BackupOf(file).filename().string() + kTempMarker;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 && name.rfind(backupPrefix, 0) != 0) continue;
    const size_t start = name.rfind(prefix, 0) == 0 ? prefix.size() : backupPrefix.size();
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + start, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    // Only files of writers that are gone; a live writer still owns its file.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

}  // namespace zen
