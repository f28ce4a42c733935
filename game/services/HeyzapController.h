#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "sdk/ads/AdNetwork.h"

namespace zentoro {

// The link to the ad network: a banner along the bottom edge for the whole process, an
// interstitial when the result screen asks for one, and rewarded videos whose outcome it
// routes: from the main menu to the menu's reward popups, from the revive offer to the
// revive. Around a video it stops and restarts the music of the screen. One per process,
// made by the main menu; it survives scene changes.
class HeyzapController : public zen::Component {
 public:
  static inline HeyzapController* instance = nullptr;
  // The game's publisher id with the network (32 hexadecimal characters), from the settings.
  static inline std::string HeyZapID;
  static inline const std::string BannerPos = "bottom";

  zensdk::AdDisplayListener listener_VideoAd;
  zensdk::AdDisplayListener listener_Banner;
  zensdk::AdDisplayListener Interstitial_listener;

  HeyzapController();

  static void ShowBannerAd();
  static void ShowInterstitial();
  static bool IsVideoReady();
  static void ShowRewardedVideo();

  // The static handlers the three listeners wrap.
  static void OnVideoState(const std::string& state, const std::string& tag);
  static void OnBannerState(const std::string& state, const std::string& tag);
  static void OnInterstitialState(const std::string& state, const std::string& tag);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "HeyzapController"; }
};

}  // namespace zentoro
