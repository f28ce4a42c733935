/*
 * Plays an ad network inside the game window: it waits out timed fetches, draws a banner, an
 * interstitial and a rewarded video on its own canvas, and reports their states through
 * AdNetwork::Report. A fetch starts a timer, Tick turns it into readiness, showing the ad uses the
 * readiness up, and closing it starts the next fetch. A negative fetch timer means that no fetch
 * is running. The panels are built once a scene manager exists and then only switched on and off,
 * and their active state is the record of what is on screen. The timers move only through Tick,
 * which the overlay component on the canvas root drives.
 */
#include "sdk/ads/DesktopAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdOverlay.h"

namespace zensdk {

namespace {

const glm::vec4 kInk{0.07f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kPaper{0.97f, 0.97f, 0.94f, 1.0f};

// Drawn above every screen of the game.
constexpr int kAdOverlayOrder = 1000;

// The pivot equals the anchor, so the position is the offset between the same point of the box and
// of its parent: anchor {1, 1} with position {-24, -24} puts the top right corner 24 units inside
// the parent's.
zen::SceneObject& AdBox(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                        glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.transform.SetLocalPosition(glm::vec3(position, 0.0f));
  auto& rect = o.AddComponent<zen::UiRect>(size);
  rect.anchor = anchor;
  rect.pivot = anchor;
  return o;
}

zen::SceneObject& AdFill(zen::Scene& scene, const std::string& name, zen::Transform* parent) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.AddComponent<zen::UiRect>().stretch = true;
  return o;
}

zen::Ref<zen::Text> AdLabel(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                            glm::vec2 position, glm::vec2 size, const std::string& text,
                            float fontSize, glm::vec4 color = glm::vec4(1.0f),
                            zen::TextAlign align = zen::TextAlign::Center) {
  zen::SceneObject& o = AdBox(scene, name, parent, position, size);
  auto& label = o.AddComponent<zen::Text>(text, fontSize);
  label.color = color;
  label.alignment = align;
  return o.GetRef<zen::Text>();
}

// `blocks` makes the picture catch presses. The backdrops of the three ads set it so that a press
// on them does not reach the game below; the decorations leave it off.
zen::Ref<zen::Image> Picture(zen::SceneObject& o, glm::vec4 color,
                             std::shared_ptr<zen::Texture> sprite = nullptr, bool blocks = false) {
  auto& image = o.AddComponent<zen::Image>(color, std::move(sprite));
  image.raycastTarget = blocks;
  return o.GetRef<zen::Image>();
}

// The handle is that of the whole control, so switching it on or off takes the caption along. The
// caption's font follows the height: 76 high gives 34.2.
zen::ObjectRef Control(zen::Scene& scene, const std::string& name, zen::Transform* parent,
                       glm::vec2 position, glm::vec2 size, glm::vec2 anchor,
                       const std::string& caption, glm::vec4 color, std::function<void()> action) {
  auto rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  zen::SceneObject& o = AdBox(scene, name, parent, position, size, anchor);
  o.AddComponent<zen::Image>(color, rounded);
  o.AddComponent<zen::Button>().AddListener(std::move(action));
  AdLabel(scene, "Caption", &o.transform, {0, 0}, size - glm::vec2(10, 6), caption, size.y * 0.45f);
  return o.Handle();
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(Options options) : options_(std::move(options)) {}

DesktopAdNetwork::~DesktopAdNetwork() {
  // The back pointer is cut first, because the overlay may outlive this network for a while and
  // must not call into it. Without a scene manager, as at shutdown, there is no scene to remove
  // the root from.
  if (overlay_) overlay_->network = nullptr;
  if (root_ && zen::Current<zen::SceneManager>::Find()) root_->GetScene()->Destroy(root_.Get());
}

void DesktopAdNetwork::Start(const std::string& publisherId, int) {
  started_ = true;
  zen::Log::Line("Ad network: started for publisher " +
                 (publisherId.empty() ? std::string("(none)") : publisherId));
}

void DesktopAdNetwork::FetchVideo() {
  // A call while a video is ready or on its way does not restart the wait, so repeated fetches are
  // harmless.
  if (!videoReady_ && videoFetchLeft_ < 0) videoFetchLeft_ = options_.fetchSeconds;
  EnsureOverlay();
}

void DesktopAdNetwork::FetchRewarded() {
  if (!rewardedReady_ && rewardedFetchLeft_ < 0) rewardedFetchLeft_ = options_.fetchSeconds;
  EnsureOverlay();
}

void DesktopAdNetwork::ShowBanner(const BannerOptions& options) {
  if (options.position != "bottom")
    zen::Log::Line("Ad network: banner position \"" + options.position + "\" shown at the bottom");
  // One request is enough: Tick keeps changing the banner from then on, and later calls do not
  // restart its timer.
  if (bannerRequested_) return;
  bannerRequested_ = true;
  // The same timer holds the first load's delay here and the time to the next change once Tick has
  // shown the banner.
  bannerLeft_ = options_.bannerFetchSeconds;
  EnsureOverlay();
}

void DesktopAdNetwork::ShowInterstitial() {
  // Has to come before the test, since building the overlay is what fills interstitial_.
  EnsureOverlay();
  if (!videoReady_ || !interstitial_ || InterstitialShown() || RewardedShown()) {
    AdNetwork::Report(AdKind::Interstitial, AdState::kFailed);
    return;
  }
  // The fetched video is used up here; CloseInterstitial fetches the next one.
  videoReady_ = false;
  ShowCreative(NextCreative(), cardHeadline_, cardDetail_, cardPicture_);
  interstitialOpenFor_ = 0.0f;
  // The close control must be hidden again: Tick counts only while it is inactive, so a card
  // reopened with it still showing could be closed at once.
  zen::SetActive(cardClose_, false);
  if (cardCountdown_) cardCountdown_->Object().SetActive(true);
  interstitial_->SetActive(true);
  AdNetwork::Report(AdKind::Interstitial, AdState::kShow);
}

bool DesktopAdNetwork::IsRewardedAvailable() const {
  return rewardedReady_;
}

void DesktopAdNetwork::ShowRewarded() {
  EnsureOverlay();
  // Refusing while the other full-screen ad is open keeps at most one of the two on screen.
  // ShowInterstitial makes the same test.
  if (!rewardedReady_ || !rewarded_ || RewardedShown() || InterstitialShown()) {
    AdNetwork::Report(AdKind::Rewarded, AdState::kFailed);
    return;
  }
  rewardedReady_ = false;
  const AdCreative& creative = NextCreative();
  if (videoHeadline_) videoHeadline_->SetText(creative.headline);
  // The clip painter reads this name whenever it draws, so it is set before playback starts.
  clipName_ = creative.headline;
  rewardedLeft_ = options_.rewardedSeconds;
  zen::SetActive(videoSkip_, true);
  zen::SetActive(videoClose_, false);
  // The panel is activated before Play because the player awakes with its first activation.
  rewarded_->SetActive(true);
  if (videoPlayer_) {
    videoPlayer_->clipLength = options_.rewardedSeconds;
    videoPlayer_->prepareTime = 0.0f;
    videoPlayer_->Play();
  }
  // A tick of no length fills in the countdown, the progress bar and the picture, so the first
  // frame does not show those of the previous video.
  Tick(0.0f);
  AdNetwork::Report(AdKind::Rewarded, AdState::kShow);
}

bool DesktopAdNetwork::EndRewarded(bool watched, std::string& error) {
  if (!RewardedShown()) {
    error = "no rewarded video on screen";
    return false;
  }
  if (watched) {
    // CloseRewarded judges by the time left, so setting it to zero makes the video count as
    // watched to the end.
    rewardedLeft_ = 0.0f;
    CloseRewarded();
  } else {
    SkipRewarded();
  }
  return true;
}

bool DesktopAdNetwork::HandleBack() {
  if (RewardedShown()) {
    CloseRewarded();  // skipped, or closed once watched
    return true;
  }
  if (InterstitialShown()) {
    if (cardClose_ && cardClose_->ActiveSelf()) CloseInterstitial();
    return true;  // held until it may be closed
  }
  return false;
}

// The three Shown queries read the panel's own active flag, so there is no second record to keep
// in step. They are false until the overlay is built.
bool DesktopAdNetwork::BannerShown() const {
  return banner_ && banner_->ActiveSelf();
}
bool DesktopAdNetwork::InterstitialShown() const {
  return interstitial_ && interstitial_->ActiveSelf();
}
bool DesktopAdNetwork::RewardedShown() const {
  return rewarded_ && rewarded_->ActiveSelf();
}

void DesktopAdNetwork::CloseInterstitial() {
  // A second call finds the card hidden and returns, so one showing gives one hide report and one
  // new fetch.
  if (!InterstitialShown()) return;
  interstitial_->SetActive(false);
  AdNetwork::Report(AdKind::Interstitial, AdState::kHide);
  FetchVideo();
}

// Counts as unwatched whatever time is left; CloseRewarded is the one that looks at the timer.
void DesktopAdNetwork::SkipRewarded() {
  FinishRewarded(false);
}

void DesktopAdNetwork::CloseRewarded() {
  FinishRewarded(rewardedLeft_ <= 0.0f);
}

// Common end of skip, close and back key. The order matters to listeners: the panel is already
// hidden when kHide arrives, and the outcome comes last, when the next fetch has been requested.
// The test at the top keeps a repeated call from reporting a second outcome.
void DesktopAdNetwork::FinishRewarded(bool watched) {
  if (!RewardedShown()) return;
  rewarded_->SetActive(false);
  if (videoPlayer_) videoPlayer_->Stop();
  AdNetwork::Report(AdKind::Rewarded, AdState::kHide);
  FetchRewarded();
  AdNetwork::Report(AdKind::Rewarded,
                    watched ? AdState::kRewardComplete : AdState::kRewardIncomplete);
}

// Advances everything that depends on time: both fetches, the banner's rotation, the
// interstitial's wait and the rewarded video. It also runs with dt 0 to refresh the labels.
void DesktopAdNetwork::Tick(float dt) {
  // Counts one fetch down and reports it once. From 1 s with frames of 0.4 s the timer goes 0.6,
  // 0.2, -0.2, and the third frame reports the ad as available.
  auto fetch = [&](float& left, bool& ready, AdKind kind) {
    if (left < 0) return;
    left -= dt;
    if (left > 0) return;
    // Timer and readiness are settled before the report, so a listener may show the ad from inside
    // it.
    left = -1.0f;
    ready = true;
    AdNetwork::Report(kind, AdState::kAvailable);
  };
  fetch(videoFetchLeft_, videoReady_, AdKind::Interstitial);
  fetch(rewardedFetchLeft_, rewardedReady_, AdKind::Rewarded);

  if (bannerRequested_ && banner_) {
    bannerLeft_ -= dt;
    if (bannerLeft_ <= 0) {
      bannerLeft_ = options_.bannerRotateSeconds;
      ShowCreative(NextCreative(), bannerHeadline_, bannerDetail_, bannerPicture_);
      banner_->SetActive(true);
      bannerLoaded_ = true;
      AdNetwork::Report(AdKind::Banner, AdState::kLoaded);
    }
  }

  // Runs only until the close control appears. With 2 s to wait and 0.3 s gone, 1.7 is left and
  // rounds up to "2"; at zero the control takes the countdown's place.
  if (InterstitialShown() && !(cardClose_ && cardClose_->ActiveSelf())) {
    interstitialOpenFor_ += dt;
    const float left = options_.closeAfterSeconds - interstitialOpenFor_;
    if (left <= 0) {
      if (cardCountdown_) cardCountdown_->Object().SetActive(false);
      zen::SetActive(cardClose_, true);
    } else if (cardCountdown_) {
      cardCountdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    }
  }

  if (RewardedShown()) {
    // Held at zero, which CloseRewarded takes as watched and which keeps the progress from passing
    // 1.
    rewardedLeft_ = std::max(0.0f, rewardedLeft_ - dt);
    // With 7.5 of 30 s left the result is 0.75 and the bar is 390 of 520 units wide. A video of no
    // length counts as done, which also avoids dividing by zero.
    const float done =
        options_.rewardedSeconds > 0 ? 1.0f - rewardedLeft_ / options_.rewardedSeconds : 1.0f;
    if (videoProgress_) {
      auto* rect = videoProgress_->Object().GetComponent<zen::UiRect>();
      // 520 is the width of the track in BuildOverlay; the two must change together.
      rect->size.x = 520.0f * done;
    }
    if (rewardedLeft_ > 0) {
      if (videoCountdown_)
        videoCountdown_->SetText("Reward in " +
                                 std::to_string(static_cast<int>(std::ceil(rewardedLeft_))) + " s");
    } else {
      if (videoCountdown_) videoCountdown_->SetText("Reward earned!");
      // Skip gives way to close at the end, because pressing skip would still report the video as
      // unwatched.
      zen::SetActive(videoSkip_, false);
      zen::SetActive(videoClose_, true);
    }
    if (videoPicture_ && videoPlayer_) videoPicture_->sprite = videoPlayer_->Picture();
  }
}

// All three kinds of ad take turns through one counter: with three creatives, successive calls
// give 0, 1, 2, 0. An empty list gives the fixed creative and never reaches the modulo by zero.
// The reference points into the options or to the static fallback, so it is not a copy.
const AdCreative& DesktopAdNetwork::NextCreative() {
  static const AdCreative plain{"ZENTORO", "Free kicks, curled to perfection", -1};
  if (options_.creatives.empty()) return plain;
  const AdCreative& c = options_.creatives[nextCreative_ % options_.creatives.size()];
  ++nextCreative_;
  return c;
}

void DesktopAdNetwork::ShowCreative(const AdCreative& creative, const zen::Ref<zen::Text>& headline,
                                    const zen::Ref<zen::Text>& detail,
                                    const zen::Ref<zen::Image>& picture) {
  if (headline) headline->SetText(creative.headline);
  if (detail) detail->SetText(creative.detail);
  if (picture) {
    // The ball in its own colour, or a gold coin.
    picture->sprite = zen::TextureFactory::SoftDisc(64, 0.92f);
    // Ball colours come in 0 to 255 and image colours in 0 to 1, so 128 becomes about 0.5. A
    // negative pattern means no ball and gives the gold coin.
    picture->color =
        creative.ballPattern >= 0
            ? glm::vec4(glm::vec3(zen::TextureFactory::BallColor(creative.ballPattern)) / 255.0f,
                        1.0f)
            : kGold;
  }
}

// Does nothing once the overlay exists. Without a scene manager it leaves the work to a later
// fetch or show call, and until then no overlay drives the timers.
void DesktopAdNetwork::EnsureOverlay() {
  if (root_ || !zen::Current<zen::SceneManager>::Find()) return;
  BuildOverlay();
}

// Builds the three panels hidden under one root and keeps references to the parts that change.
// Later calls only fill in and switch these parts, and the controls' actions lead back into this
// object.
void DesktopAdNetwork::BuildOverlay() {
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject& root = scene.CreateObject("AdOverlay");
  // The panels and the component that drives Tick hang below this root, so a scene change would
  // otherwise take an open ad away before its outcome is reported.
  root.SetSurvivesSceneChange(true);
  root.AddComponent<zen::Canvas>().sortOrder = kAdOverlayOrder;
  root.AddComponent<zen::UiRect>().stretch = true;
  overlay_ = &root.AddComponent<AdOverlay>();
  overlay_->network = this;
  root_ = root.Handle();
  auto rounded = zen::TextureFactory::RoundedRect(128, 64, 24);

  // The banner: a strip along the bottom edge.
  zen::SceneObject& banner =
      AdBox(scene, "AdBanner", &root.transform, {0, 0}, {640, kBannerHeight}, {0.5f, 0.0f});
  Picture(banner, kPaper, nullptr, true);
  zen::SceneObject& bannerBall = AdBox(scene, "Picture", &banner.transform, {-255, 0}, {76, 76});
  bannerPicture_ = Picture(bannerBall, glm::vec4(1.0f));
  bannerHeadline_ = AdLabel(scene, "Headline", &banner.transform, {40, 18}, {470, 44}, "", 30.0f,
                            kInk, zen::TextAlign::Left);
  bannerHeadline_->outline = false;
  bannerDetail_ = AdLabel(scene, "Detail", &banner.transform, {40, -20}, {470, 34}, "", 22.0f,
                          glm::vec4(0.3f, 0.33f, 0.38f, 1.0f), zen::TextAlign::Left);
  bannerDetail_->outline = false;
  zen::SceneObject& badge = AdBox(scene, "AdBadge", &banner.transform, {-4, -4}, {44, 26}, {1, 1});
  Picture(badge, kGold, rounded);
  AdLabel(scene, "Text", &badge.transform, {0, 0}, {44, 26}, "AD", 18.0f, kInk)->outline = false;
  banner.SetActive(false);
  banner_ = banner.Handle();

  // The interstitial: a card over the whole screen; its close control after 2 s.
  zen::SceneObject& card = AdFill(scene, "AdInterstitial", &root.transform);
  Picture(card, glm::vec4(0.0f, 0.0f, 0.0f, 0.85f), nullptr, true);
  zen::SceneObject& sheet = AdBox(scene, "Card", &card.transform, {0, 0}, {540, 780});
  // Painted at a quarter of the 540 x 780 sheet in the same proportions, so the corners stay round
  // when stretched: radius 6 shows as 24.
  Picture(sheet, kPaper, zen::TextureFactory::RoundedRect(135, 195, 6));
  AdLabel(scene, "Sponsor", &sheet.transform, {0, 330}, {480, 40}, "SPONSORED", 24.0f,
          glm::vec4(0.45f, 0.45f, 0.5f, 1.0f))
      ->outline = false;
  zen::SceneObject& cardBall = AdBox(scene, "Picture", &sheet.transform, {0, 90}, {300, 300});
  cardPicture_ = Picture(cardBall, glm::vec4(1.0f));
  cardHeadline_ =
      AdLabel(scene, "Headline", &sheet.transform, {0, -130}, {500, 70}, "", 44.0f, kInk);
  cardHeadline_->outline = false;
  cardDetail_ = AdLabel(scene, "Detail", &sheet.transform, {0, -195}, {500, 46}, "", 28.0f,
                        glm::vec4(0.3f, 0.33f, 0.38f, 1.0f));
  cardDetail_->outline = false;
  cardCountdown_ = AdLabel(scene, "Countdown", &sheet.transform, {-30, -30}, {60, 60}, "2", 34.0f,
                           glm::vec4(0.45f, 0.45f, 0.5f, 1.0f));
  {
    // AdLabel centres its box, so the countdown is moved to the top right corner here, where the
    // close control later replaces it.
    auto* rect = cardCountdown_->Object().GetComponent<zen::UiRect>();
    rect->anchor = rect->pivot = {1, 1};
  }
  cardClose_ =
      Control(scene, "Btn_CloseInterstitial", &sheet.transform, {-16, -16}, {76, 76}, {1, 1}, "X",
              glm::vec4(0.2f, 0.2f, 0.24f, 1.0f), [this] { CloseInterstitial(); });
  card.SetActive(false);
  interstitial_ = card.Handle();

  // The rewarded video: a clip over the whole screen with its countdown and a skip control.
  zen::SceneObject& video = AdFill(scene, "AdRewardedVideo", &root.transform);
  video.SetActive(false);  // the player awakes, with its picture size, when first shown
  Picture(video, glm::vec4(0.02f, 0.02f, 0.03f, 0.97f), nullptr, true);
  auto& player = video.AddComponent<zen::VideoPlayer>();
  player.pictureSize = options_.clipSize;
  // Without a clip function the player keeps its own painter. The lambda reads clipName_ at
  // drawing time, so one painter serves each new video.
  if (options_.clip)
    player.painter = [this](zen::Texture& picture, double seconds) {
      options_.clip(picture, seconds, clipName_);
    };
  videoPlayer_ = video.GetRef<zen::VideoPlayer>();
  zen::SceneObject& screen = AdBox(scene, "Clip", &video.transform, {0, 40}, {480, 480});
  videoPicture_ = Picture(screen, glm::vec4(1.0f));
  videoHeadline_ =
      AdLabel(scene, "Headline", &video.transform, {0, 330}, {560, 70}, "", 44.0f, kGold);
  videoCountdown_ = AdLabel(scene, "Countdown", &video.transform, {0, -250}, {560, 60}, "", 38.0f);
  zen::SceneObject& track = AdBox(scene, "Track", &video.transform, {0, -300}, {520, 14});
  Picture(track, glm::vec4(1.0f, 1.0f, 1.0f, 0.2f));
  // Starts with no width and is anchored at the track's left edge, so it grows to the right as
  // Tick widens it.
  zen::SceneObject& bar = AdBox(scene, "Progress", &track.transform, {0, 0}, {0, 14}, {0, 0.5f});
  videoProgress_ = Picture(bar, kGold);
  // Skip and close have the same place and size, so only one may be active: ShowRewarded starts
  // with skip and Tick changes over when the time is up.
  videoSkip_ = Control(scene, "Btn_SkipVideo", &video.transform, {-24, -24}, {170, 70}, {1, 1},
                       "SKIP", glm::vec4(0.3f, 0.3f, 0.34f, 1.0f), [this] { SkipRewarded(); });
  videoClose_ = Control(scene, "Btn_CloseVideo", &video.transform, {-24, -24}, {170, 70}, {1, 1},
                        "CLOSE", glm::vec4(0.2f, 0.62f, 0.3f, 1.0f), [this] { CloseRewarded(); });
  rewarded_ = video.Handle();
}

}  // namespace zensdk
