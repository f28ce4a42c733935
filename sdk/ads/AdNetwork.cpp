/*
 * Passes the game's ad calls to the source that is set and hands the source's state reports to the
 * game's listeners. The source, the listeners and the started flag live in one process-wide state
 * behind Ads(). With no source, requests are dropped without any report and the availability and
 * back-key queries answer false.
 */
#include "sdk/ads/AdNetwork.h"

namespace zensdk {

namespace {

struct AdNetworkState {
  std::unique_ptr<AdSource> source;
  AdDisplayListener rewarded, banner, interstitial;
  bool started = false;
};

// Built on the first call, so it is ready however early a caller comes.
AdNetworkState& Ads() {
  static AdNetworkState state;
  return state;
}

}  // namespace

void AdNetwork::Start(const std::string& publisherId, int flags) {
  // Recorded even without a source. A source set afterwards gets no Start call from here.
  Ads().started = true;
  if (Ads().source) Ads().source->Start(publisherId, flags);
}

void AdNetwork::FetchVideo() {
  if (Ads().source) Ads().source->FetchVideo();
}

void AdNetwork::FetchRewarded() {
  if (Ads().source) Ads().source->FetchRewarded();
}

void AdNetwork::SetRewardedListener(AdDisplayListener listener) {
  Ads().rewarded = std::move(listener);
}

void AdNetwork::SetBannerListener(AdDisplayListener listener) {
  Ads().banner = std::move(listener);
}

void AdNetwork::SetInterstitialListener(AdDisplayListener listener) {
  Ads().interstitial = std::move(listener);
}

void AdNetwork::ShowBanner(const BannerOptions& options) {
  if (Ads().source) Ads().source->ShowBanner(options);
}

void AdNetwork::ShowInterstitial() {
  if (Ads().source) Ads().source->ShowInterstitial();
}

bool AdNetwork::IsRewardedAvailable() {
  return Ads().source && Ads().source->IsRewardedAvailable();
}

void AdNetwork::ShowRewarded() {
  if (Ads().source) Ads().source->ShowRewarded();
}

bool AdNetwork::EndRewarded(bool watched, std::string& error) {
  if (!Ads().source) {
    error = "no rewarded video on screen: the ad network has no source";
    return false;
  }
  return Ads().source->EndRewarded(watched, error);
}

bool AdNetwork::HandleBack() {
  return Ads().source && Ads().source->HandleBack();
}

void AdNetwork::Report(AdKind kind, const std::string& state, const std::string& tag) {
  // A copy: a listener may replace itself while it runs.
  AdDisplayListener listener = kind == AdKind::Rewarded ? Ads().rewarded
                               : kind == AdKind::Banner ? Ads().banner
                                                        : Ads().interstitial;
  // Without a listener the state is lost; it is not kept for one set later.
  if (listener) listener(state, tag);
}

void AdNetwork::SetSource(std::unique_ptr<AdSource> source) {
  // The previous source is destroyed here, so a pointer obtained from Source() before this call
  // must not be used again.
  Ads().source = std::move(source);
}

AdSource* AdNetwork::Source() {
  return Ads().source.get();
}

bool AdNetwork::Started() {
  return Ads().started;
}

void AdNetwork::Reset() {
  Ads() = AdNetworkState{};
}

}  // namespace zensdk
