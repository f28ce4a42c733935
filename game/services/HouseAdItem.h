#pragma once
#include <optional>
#include <string>

namespace zentoro {

// One promoted game of the house ad. Every string is absent until the offer content
// sets it.
struct HouseAdItem {
  std::optional<std::string> title;
  std::optional<std::string> videoUrl;
  std::optional<std::string> osUrl;     // the game in the iOS store (not used on Android)
  std::optional<std::string> droidUrl;  // the game's Android package name

  std::string Title() const { return title.value_or(""); }
  std::string VideoUrl() const { return videoUrl.value_or(""); }
  std::string OSUrl() const { return osUrl.value_or(""); }
  std::string DroidUrl() const { return droidUrl.value_or(""); }
  void SetTitle(std::string v) { title = std::move(v); }
  void SetVideoUrl(std::string v) { videoUrl = std::move(v); }
  void SetOSUrl(std::string v) { osUrl = std::move(v); }
  void SetDroidUrl(std::string v) { droidUrl = std::move(v); }

  bool operator==(const HouseAdItem&) const = default;
};

}  // namespace zentoro
