#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "sdk/social/SocialNetwork.h"

namespace zentoro {

// The social network: starts its SDK, reports the app's activation and one app event,
// reports the activation again when the app comes back from the background, and shares
// the game's store page from the result screen. One per process, made by the main menu;
// it survives scene changes.
class FBController : public zen::Component {
 public:
  static void Share();
  static void ShareCallback(const zensdk::ShareResult& result);
  static void OnInitComplete();
  // The network's view covers the game (false) or leaves it (true): the game stands still
  // meanwhile.
  static void OnHideGame(bool isGameShown);
  // A login with read permissions; nothing in the game calls it today.
  static void InitFB();
  static void AuthCallback(const zensdk::LoginResult* result);

  void Start() override;
  void OnApplicationPause(bool pauseStatus) override;
  std::string_view TypeName() const override { return "FBController"; }
};

}  // namespace zentoro
