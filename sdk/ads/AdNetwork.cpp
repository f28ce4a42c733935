/*
 * Forwards the game's ad calls to one replaceable source and carries the source's state changes
 * back to one listener per kind of ad. The source, the listeners and the started flag share a
 * single static state. Calls go down through the source if there is one; states come back through
 * Report, which runs the listener before it returns.
 */
#include "sdk/ads/AdNetwork.h"

namespace zensdk {

namespace {

struct State {
  std::unique_ptr<AdSource> source;
  AdDisplayListener rewarded, banner, interstitial;
  bool started = false;
};

// Built on first use, so it does not depend on the order in which other files' statics are set up.
State& S() {
  static State state;
  return state;
}

}  // namespace

void AdNetwork::Start(const std::string& publisherId, int flags) {
  // Recorded even without a source. SetSource does not replay this call, so a source has to be set
  // first to receive the publisher id.
  S().started = true;
  if (S().source) S().source->Start(publisherId, flags);
}

void AdNetwork::FetchVideo() {
  if (S().source) S().source->FetchVideo();
}

void AdNetwork::FetchRewarded() {
  if (S().source) S().source->FetchRewarded();
}

void AdNetwork::SetRewardedListener(AdDisplayListener listener) {
  S().rewarded = std::move(listener);
}

void AdNetwork::SetBannerListener(AdDisplayListener listener) {
  S().banner = std::move(listener);
}

void AdNetwork::SetInterstitialListener(AdDisplayListener listener) {
  S().interstitial = std::move(listener);
}

void AdNetwork::ShowBanner(const BannerOptions& options) {
  if (S().source) S().source->ShowBanner(options);
}

void AdNetwork::ShowInterstitial() {
  if (S().source) S().source->ShowInterstitial();
}

bool AdNetwork::IsRewardedAvailable() {
  return S().source && S().source->IsRewardedAvailable();
}

void AdNetwork::ShowRewarded() {
  if (S().source) S().source->ShowRewarded();
}

bool AdNetwork::EndRewarded(bool watched, std::string& error) {
  if (!S().source) {
    error = "no rewarded video on screen: the ad network has no source";
    return false;
  }
  return S().source->EndRewarded(watched, error);
}

bool AdNetwork::HandleBack() {
  return S().source && S().source->HandleBack();
}

void AdNetwork::Report(AdKind kind, const std::string& state, const std::string& tag) {
  // A copy: a listener may replace itself while it runs.
  AdDisplayListener listener = kind == AdKind::Rewarded ? S().rewarded
                               : kind == AdKind::Banner ? S().banner
                                                        : S().interstitial;
  if (listener) listener(state, tag);
}

void AdNetwork::SetSource(std::unique_ptr<AdSource> source) {
  // The network owns the source: replacing it destroys the old one, and pointers taken from
  // Source() go stale.
  S().source = std::move(source);
}

AdSource* AdNetwork::Source() {
  return S().source.get();
}

bool AdNetwork::Started() {
  return S().started;
}

void AdNetwork::Reset() {
  S() = State{};
}

}  // namespace zensdk
