#pragma once
#include <memory>
#include <string>

#include "sdk/ads/AdNetwork.h"

namespace zentest {

// An ad source a test drives: a rewarded video is ready or not, and the test ends the one
// on screen (watched or skipped). Counts what the game asked for.
class FakeAds : public zensdk::AdSource {
 public:
  bool videoReady = true;
  bool videoOnScreen = false;
  int interstitials = 0;
  int videosShown = 0;

  // Installs a fresh fake as the network's source and returns it (owned by the network).
  static FakeAds& Install() {
    zensdk::AdNetwork::Reset();
    auto fake = std::make_unique<FakeAds>();
    FakeAds& ref = *fake;
    zensdk::AdNetwork::SetSource(std::move(fake));
    return ref;
  }
  static void Uninstall() { zensdk::AdNetwork::Reset(); }

  void Start(const std::string&, int) override {}
  void FetchVideo() override {}
  void FetchRewarded() override {}
  void ShowBanner(const zensdk::BannerOptions&) override {}
  void ShowInterstitial() override { ++interstitials; }
  bool IsRewardedAvailable() const override { return videoReady && !videoOnScreen; }
  void ShowRewarded() override {
    videoOnScreen = true;
    ++videosShown;
  }
  bool EndRewarded(bool watched, std::string& error) override {
    if (!videoOnScreen) {
      error = "no rewarded video on screen";
      return false;
    }
    videoOnScreen = false;
    zensdk::AdNetwork::Report(zensdk::AdKind::Rewarded, watched
                                                            ? zensdk::AdState::kRewardComplete
                                                            : zensdk::AdState::kRewardIncomplete);
    return true;
  }
  void LoadBanner() { zensdk::AdNetwork::Report(zensdk::AdKind::Banner, zensdk::AdState::kLoaded); }
};

}  // namespace zentest
