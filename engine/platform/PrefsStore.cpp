/*
 * Keeps a map of strings and ints in memory and writes it out whole on each change. Setters go
 * through AlreadyStored to skip needless writes, then Save, which turns the map to JSON, lets the
 * subclass encode it and hands it to AtomicFile. Reload goes the other way, taking the main file
 * first and its backup second. Two members steer later saves: unreadable_, which blocks them while
 * it is non-empty, and filesHoldValues_, which lets an unchanged value skip one.
 */
#include "engine/platform/PrefsStore.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace zen {

std::filesystem::path PrefsStore::FileIn(const std::filesystem::path& folder, const char* name,
                                         Access access) {
  std::error_code ec;
  if (access == Access::ReadWrite) std::filesystem::create_directories(folder, ec);
  return folder / name;
}

PrefsStore::PrefsStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), access_(access) {}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // get_if gives null when the variant holds an int, so a key of the other type reads as the
  // fallback and is not converted.
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

bool PrefsStore::AlreadyStored(const std::string& key, const Value& value) {
  if (!filesHoldValues_ || !Writable()) return false;
  auto it = values_.find(key);
  // The variant comparison covers the type too: a stored string "5" does not equal the int 5, so
  // SetInt still writes.
  if (it == values_.end() || it->second != value) return false;
  lastSaveOk_ = true;  // the value is on disk
  return true;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  if (AlreadyStored(key, value)) return;
  values_[key] = value;
  Save();
}

int PrefsStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  if (AlreadyStored(key, value)) return;
  values_[key] = value;
  Save();
}

bool PrefsStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
  // Deleting an absent key writes nothing and leaves LastSaveSucceeded() as it was.
  if (values_.erase(key)) Save();
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Save();
}

std::string PrefsStore::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // A std::map iterates in key order, so equal contents give the same JSON text whatever order
  // they were set in.
  for (const auto& [key, value] : values_) {
    if (auto* s = std::get_if<std::string>(&value)) {
      j[key] = *s;
    } else {
      j[key] = std::get<int>(value);
    }
  }
  return j.dump(2);
}

bool PrefsStore::Save() {
  // Refused in silence: the start already said why (one line), and the caller learns it
  // from the result.
  lastSaveOk_ = false;
  // Cleared before any early return: the map may have just changed, so after a refused or failed
  // save the files can't be taken to match it.
  filesHoldValues_ = false;
  if (!Writable()) return false;
  std::string error;
  bool backupWritten = false;
  if (PrepareWrite(error) &&
      AtomicFile::Write(file_, Encode(ToJson()), error, 0600, &backupWritten)) {
    lastSaveOk_ = true;
    // The save counts as done even if the backup was not written, but then setting the same value
    // again writes again, which gives the backup another chance.
    filesHoldValues_ = backupWritten;
    return true;
  }
  Log::Line("Could not save " + file_.filename().string() + ": " + error);
  return false;
}

PrefsStore::CopyState PrefsStore::ReadCopy(const std::filesystem::path& path, Map& map,
                                           std::string& reason) const {
  auto bytes = AtomicFile::Read(path, reason);
  // An empty reason is what tells a missing file from one that exists but could not be read, so
  // callers pass in an empty string.
  if (!bytes) return reason.empty() ? CopyState::Missing : CopyState::Unreadable;
  auto text = Decode(*bytes, reason);
  if (!text) return CopyState::Damaged;
  auto j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    reason = "not a preferences file";
    return CopyState::Damaged;
  }
  map.clear();
  for (const auto& [key, value] : j.items()) {
    // The range is checked before narrowing: 3000000000 is above INT_MAX, so it is skipped and not
    // cut down to some other int.
    if (value.is_string()) {
      map[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
               value.get<long long>() <= INT_MAX) {
      map[key] = value.get<int>();
    }
    // Values of any other kind come from a newer or foreign writer; they are skipped.
  }
  return CopyState::Read;
}

std::string PrefsStore::SetAsideDamaged() {
  std::string names;
  for (const auto& path : {file_, AtomicFile::BackupOf(file_)}) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and is moved aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
    std::string error;
    auto aside = AtomicFile::SetAside(path, error);
    if (!names.empty()) names += " and ";
    names += aside ? aside->filename().string() : path.filename().string() + " (" + error + ")";
  }
  return names;
}

void PrefsStore::Reload() {
  BeginReload();
  ReadCopies();
  EndReload();
}

void PrefsStore::ReadCopies() {
  values_.clear();
  // Forgetting the old cause lets a store that was blocked save again once its files read.
  unreadable_.clear();
  filesHoldValues_ = false;
  const bool writable = access_ == Access::ReadWrite;
  if (writable) AtomicFile::RemoveStaleTemporaries(file_);
  const std::string name = file_.filename().string();
  if (std::string cause = UnreadableCause(); !cause.empty()) {
    unreadable_ = cause;
    Log::Line(name + " cannot be read (" + cause + "); going on without it" +
              (writable ? " and saving nothing over it" : ""));
    return;
  }
  std::string mainReason;
  const CopyState main = ReadCopy(file_, values_, mainReason);
  if (main == CopyState::Read) {
    // The backup is read too only to know whether an unchanged value needs writing.
    if (writable) {
      Map backup;
      std::string backupReason;
      filesHoldValues_ =
          ReadCopy(AtomicFile::BackupOf(file_), backup, backupReason) == CopyState::Read &&
          backup == values_;
    }
    return;
  }
  std::string backupReason;
  Map backup;
  const CopyState copy = ReadCopy(AtomicFile::BackupOf(file_), backup, backupReason);
  const std::string mainWhy = main == CopyState::Missing ? "missing" : mainReason;
  if (copy == CopyState::Read) {
    values_ = std::move(backup);
    // Setting unreadable_ makes Writable() false, so changes made from here on stay in memory
    // until a Reload succeeds in reading the file.
    if (main == CopyState::Unreadable) {
      // Not damage: the file may hold newer values than its copy once it reads again.
      unreadable_ = mainReason;
      Log::Line(name + " cannot be read (" + mainReason + "); using its last good copy" +
                (writable ? " and saving nothing over it" : ""));
      return;
    }
    Log::Line(main == CopyState::Missing
                  ? name + " is missing; using its last good copy"
                  : name + " could not be read (" + mainReason + "); using its last good copy");
    // unreadable_ is empty on this path, so Save is not refused. It also sets filesHoldValues_
    // when both files were written.
    if (writable) Save();  // puts a good main file back in place
    return;
  }
  if (main == CopyState::Missing && copy == CopyState::Missing) return;  // first start
  const std::string copyWhy = copy == CopyState::Missing ? "missing" : backupReason;
  // One unreadable copy is enough to leave both where they are. With a damaged main file and an
  // unreadable backup, nothing is set aside and the backup's reason goes into unreadable_.
  if (main == CopyState::Unreadable || copy == CopyState::Unreadable) {
    unreadable_ = main == CopyState::Unreadable ? mainReason : backupReason;
    Log::Line(name + " cannot be read (" + mainWhy + ") nor its last good copy (" + copyWhy +
              "); going on with nothing stored" + (writable ? " and saving nothing over it" : ""));
    return;
  }
  // Damaged beyond use, both of them: kept for a person to look at, never overwritten.
  std::string aside = writable ? SetAsideDamaged() : std::string();
  // unreadable_ stays empty here, so a read-write store can save new files from now on.
  Log::Line(name + " could not be read (" + mainWhy + ") nor its last good copy (" + copyWhy +
            "); " + (aside.empty() ? "" : "set aside as " + aside + "; ") + "starting empty");
}

}  // namespace zen
