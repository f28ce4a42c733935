#include "engine/platform/PrefsStore.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace zen {

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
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
  values_[key] = value;
  Save();
}

bool PrefsStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Save();
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Save();
}

std::string PrefsStore::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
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
  std::string error;
  if (AtomicFile::Write(file_, Encode(ToJson()), error)) return true;
  Log::Line("Could not save " + file_.filename().string() + ": " + error);
  return false;
}

std::optional<PrefsStore::Map> PrefsStore::ReadCopy(const std::filesystem::path& path,
                                                    std::string& reason) const {
  auto bytes = AtomicFile::Read(path, reason);
  if (!bytes) return std::nullopt;
  auto text = Decode(*bytes, reason);
  if (!text) return std::nullopt;
  auto j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    reason = "not a preferences file";
    return std::nullopt;
  }
  Map map;
  for (const auto& [key, value] : j.items()) {
    if (value.is_string()) {
      map[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
               value.get<long long>() <= INT_MAX) {
      map[key] = value.get<int>();
    }
    // Values of any other kind come from a newer or foreign writer; they are skipped.
  }
  return map;
}

void PrefsStore::Reload() {
  values_.clear();
  AtomicFile::RemoveStaleTemporaries(file_);
  const std::string name = file_.filename().string();
  std::string mainReason;
  if (auto map = ReadCopy(file_, mainReason)) {
    values_ = std::move(*map);
    return;
  }
  const bool mainMissing = mainReason.empty();
  std::string backupReason;
  if (auto map = ReadCopy(AtomicFile::BackupOf(file_), backupReason)) {
    values_ = std::move(*map);
    Log::Line(mainMissing
                  ? name + " is missing; using its last good copy"
                  : name + " could not be read (" + mainReason + "); using its last good copy");
    Save();  // puts a good main file back in place
    return;
  }
  if (mainMissing && backupReason.empty()) return;  // first start: nothing stored yet
  Log::Line(name + " could not be read (" + (mainMissing ? "missing" : mainReason) +
            ") nor its last good copy (" + (backupReason.empty() ? "missing" : backupReason) +
            "); starting empty");
}

}  // namespace zen
