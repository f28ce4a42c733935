#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "sdk/ads/AdCreative.h"
#include "sdk/ads/AdSource.h"

namespace zen {
class Button;
class Image;
class Text;
class Texture;
class VideoPlayer;
}  // namespace zen

namespace zensdk {

class AdOverlay;

// The ad network of the desktop, drawn over the game on a canvas of its own that
// survives scene changes:
//   - the banner, a strip along the bottom edge, reported "loaded" after a short fetch
//     and again each time it rotates to the next creative;
//   - the interstitial, a full-screen card whose close control appears after 2 s;
//   - the rewarded video, a full-screen clip with a countdown and a skip control; once
//     the countdown ends a close control appears. Closing reports
//     "incentivized_result_complete", skipping "incentivized_result_incomplete".
// Videos are available after a simulated fetch and fetched anew after each showing.
// Every timer runs on unscaled time, so a paused game does not hold an ad.
class DesktopAdNetwork : public AdSource {
 public:
  // The banner strip's height in units of the 640 x 960 reference screen.
  static constexpr float kBannerHeight = 100.0f;

  struct Options {
    float fetchSeconds = 1.0f;          // until a fetched video is available
    float bannerFetchSeconds = 1.5f;    // until the banner is "loaded"
    float bannerRotateSeconds = 30.0f;  // until it loads the next creative
    float closeAfterSeconds = 2.0f;     // the interstitial's close control
    float rewardedSeconds = 10.0f;      // the rewarded video's length
    std::vector<AdCreative> creatives;  // shown in turn; one plain card when empty
    // Paints the rewarded video's frames (picture, seconds, the creative's headline);
    // without one the clip is the video player's colour bars.
    std::function<void(zen::Texture&, double, const std::string&)> clip;
    glm::ivec2 clipSize{160, 200};
  };

  explicit DesktopAdNetwork(Options options);
  DesktopAdNetwork() : DesktopAdNetwork(Options{}) {}
  ~DesktopAdNetwork() override;

  void Start(const std::string& publisherId, int flags) override;
  void FetchVideo() override;
  void FetchRewarded() override;
  void ShowBanner(const BannerOptions& options) override;
  void ShowInterstitial() override;
  bool IsRewardedAvailable() const override;
  void ShowRewarded() override;
  bool EndRewarded(bool watched, std::string& error) override;
  bool HandleBack() override;

  // Advances the fetches, the banner and the ad on screen (the overlay calls it once a
  // frame with the unscaled frame time).
  void Tick(float dt);

  bool BannerShown() const;
  bool InterstitialShown() const;
  bool RewardedShown() const;
  // Seconds left on the rewarded video's countdown.
  float RewardedSecondsLeft() const { return rewardedLeft_; }

  // The overlay's controls (their buttons call these).
  void CloseInterstitial();
  void SkipRewarded();
  void CloseRewarded();

 private:
  friend class AdOverlay;
  void EnsureOverlay();
  void BuildOverlay();
  const AdCreative& NextCreative();
  void ShowCreative(const AdCreative& creative, const zen::Ref<zen::Text>& headline,
                    const zen::Ref<zen::Text>& detail, const zen::Ref<zen::Image>& picture);
  void FinishRewarded(bool watched);

  Options options_;
  bool started_ = false;
  float videoFetchLeft_ = -1.0f, rewardedFetchLeft_ = -1.0f;
  bool videoReady_ = false, rewardedReady_ = false;
  bool bannerRequested_ = false, bannerLoaded_ = false;
  float bannerLeft_ = 0.0f;
  float interstitialOpenFor_ = 0.0f;
  float rewardedLeft_ = 0.0f;
  size_t nextCreative_ = 0;
  std::string clipName_;

  zen::ObjectRef root_;
  AdOverlay* overlay_ = nullptr;
  zen::ObjectRef banner_, interstitial_, rewarded_;
  zen::Ref<zen::Text> bannerHeadline_, bannerDetail_;
  zen::Ref<zen::Image> bannerPicture_;
  zen::Ref<zen::Text> cardHeadline_, cardDetail_, cardCountdown_;
  zen::Ref<zen::Image> cardPicture_;
  zen::ObjectRef cardClose_;
  zen::Ref<zen::Text> videoHeadline_, videoCountdown_;
  zen::Ref<zen::Image> videoPicture_, videoProgress_;
  zen::Ref<zen::VideoPlayer> videoPlayer_;
  zen::ObjectRef videoSkip_, videoClose_;
};

}  // namespace zensdk
