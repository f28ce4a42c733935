#pragma once
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdSource.h"

namespace zensdk {

enum class AdKind { Rewarded, Banner, Interstitial };

// Receives the state of an ad and its tag.
using AdDisplayListener = std::function<void(const std::string& state, const std::string& tag)>;

// The states an ad reports, as the network spells them.
struct AdState {
  static constexpr const char* kShow = "show";
  static constexpr const char* kHide = "hide";
  static constexpr const char* kFailed = "failed";
  static constexpr const char* kAvailable = "available";
  static constexpr const char* kFetchFailed = "fetch_failed";
  static constexpr const char* kLoaded = "loaded";
  static constexpr const char* kAudioStarting = "audio_starting";
  static constexpr const char* kAudioFinished = "audio_finished";
  static constexpr const char* kRewardComplete = "incentivized_result_complete";
  static constexpr const char* kRewardIncomplete = "incentivized_result_incomplete";
};

// The ad network as the game calls it: start with the publisher id, fetch, listen, show.
// Every state change of an ad goes to the listener of its kind. With no source set there
// is no fill: nothing becomes available and the banner never loads.
class AdNetwork {
 public:
  static void Start(const std::string& publisherId, int flags);
  static void FetchVideo();
  static void FetchRewarded();
  static void SetRewardedListener(AdDisplayListener listener);
  static void SetBannerListener(AdDisplayListener listener);
  static void SetInterstitialListener(AdDisplayListener listener);
  static void ShowBanner(const BannerOptions& options);
  static void ShowInterstitial();
  static bool IsRewardedAvailable();
  static void ShowRewarded();
  // The player watches the rewarded video on screen to its end, or skips it (scripts).
  static bool EndRewarded(bool watched, std::string& error);
  // The back key: true when an ad on screen took it (screens then leave it alone).
  static bool HandleBack();

  // Source side: passes a state change to the listener of its kind.
  static void Report(AdKind kind, const std::string& state, const std::string& tag = "default");

  static void SetSource(std::unique_ptr<AdSource> source);
  static AdSource* Source();
  static bool Started();
  // No source, no listeners, not started (tests).
  static void Reset();
};

}  // namespace zensdk
