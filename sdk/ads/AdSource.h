#pragma once
#include <string>

namespace zensdk {

struct BannerOptions {
  std::string position = "bottom";
};

// Where ads come from: the desktop network that shows them in the window, or the fake that
// tests drive. A source reports every change of an ad's state through AdNetwork::Report.
class AdSource {
 public:
  virtual ~AdSource() = default;
  virtual void Start(const std::string& publisherId, int flags) = 0;
  virtual void FetchVideo() = 0;
  virtual void FetchRewarded() = 0;
  virtual void ShowBanner(const BannerOptions& options) = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedAvailable() const = 0;
  virtual void ShowRewarded() = 0;
  // The rewarded video on screen ends: watched to the end, or skipped. False with the
  // reason when no rewarded video is on screen.
  virtual bool EndRewarded(bool watched, std::string& error) = 0;
  // The back key while an ad covers the game: the ad takes it (a video is skipped, or
  // closed once watched; an interstitial closes once it may). False when no ad covers the
  // game, so the key is the game's.
  virtual bool HandleBack() { return false; }
};

}  // namespace zensdk
