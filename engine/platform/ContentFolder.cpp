/*
 * Picks the read-only content folder and remembers the one in use. Locate runs its candidates
 * through Problem, which returns an empty text for a usable folder and otherwise the first fault
 * it meets. Locate stores nothing itself: the result has to be passed to Use before Path and File
 * point into it.
 */
#include "engine/platform/ContentFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#ifndef ZEN_CONTENT_FROM_BIN
#define ZEN_CONTENT_FROM_BIN "../share/zentoro"
#endif

namespace zen {

namespace fs = std::filesystem;

namespace {

// Built on the first call, so it is ready even when used from another static's initializer.
fs::path& InUse() {
  static fs::path folder;
  return folder;
}

// Readable and searchable: a folder we can list and open files in.
bool CanRead(const fs::path& folder) {
  return ::access(folder.c_str(), R_OK | X_OK) == 0;
}

std::string Quoted(const fs::path& p) {
  std::string quoted = "\"";
  quoted += p.string();
  quoted += '"';
  return quoted;
}

}  // namespace

std::string ContentFolder::Problem(const fs::path& folder) {
  std::error_code ec;
  auto status = fs::status(folder, ec);
  if (!fs::exists(status)) return "it does not exist";
  if (!fs::is_directory(status)) return "it is not a folder";
  if (!CanRead(folder)) return "it cannot be read";
  // A failure here needs no check of ec: the status is then not a directory, so the next line
  // reports it.
  auto levels = fs::status(folder / "levels", ec);
  if (!fs::is_directory(levels)) return "it holds no \"levels\" folder";
  if (!CanRead(folder / "levels")) return "its \"levels\" folder cannot be read";
  return {};
}

std::optional<fs::path> ContentFolder::Locate(const fs::path& requested,
                                              const fs::path& executableDir, std::string& error) {
  auto named = [&](const fs::path& folder, const char* from) -> std::optional<fs::path> {
    std::string why = Problem(folder);
    if (why.empty()) return folder;
    error = "cannot use the content folder " + Quoted(folder) + " (from " + from + "): " + why;
    return std::nullopt;
  };
  if (!requested.empty()) return named(requested, "--content-dir");
  // A variable set to an empty text counts as unset, and the search goes on.
  if (const char* env = std::getenv(kEnvVar); env && *env) return named(env, kEnvVar);

  std::vector<fs::path> places;
  if (!executableDir.empty()) {
    places.push_back(executableDir / kBuildTreeLink);
    // Folds the ".." by text alone: with the default path, /opt/z/bin leads to
    // /opt/z/share/zentoro, which also keeps the error message short.
    places.push_back((executableDir / ZEN_CONTENT_FROM_BIN).lexically_normal());
  }
  for (const auto& place : places)
    if (Problem(place).empty()) return place;

  error = "cannot find the game's content: looked in ";
  for (size_t i = 0; i < places.size(); ++i)
    error += (i ? (i + 1 == places.size() ? " and " : ", ") : "") + Quoted(places[i]);
  if (places.empty()) error += "nothing (the executable's folder is unknown)";
  error += std::string("; name it with --content-dir DIR or ") + kEnvVar;
  return std::nullopt;
}

fs::path ContentFolder::ExecutableDir() {
  char* base = SDL_GetBasePath();  // the executable's folder, with a trailing separator
  if (!base) return {};
  // parent_path only drops the trailing separator here: "/opt/z/bin/" gives "/opt/z/bin".
  fs::path dir = fs::path(base).parent_path();
  SDL_free(base);
  return dir;
}

const fs::path& ContentFolder::Path() {
  return InUse();
}

void ContentFolder::Use(const fs::path& folder) {
  InUse() = folder;
}

}  // namespace zen
