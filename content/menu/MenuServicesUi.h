#pragma once

namespace zen {
class Scene;
class Transform;
}  // namespace zen

namespace zentoro {

class MenuController;

// The main menu's pieces that reach the outside services: the bottom row beside the
// sound switch (a rewarded video for coins "Btn_ShowRewardedVideo", achievements
// "Btn_ShowAchievements", leaderboards "Btn_ShowLeaderboards"), lifted with it when a
// banner shows; the video's two popups (collect "Btn_AddCoinsFromADS", close
// "Btn_HidePopups"); and the house-ad panel "OfferWall" (play "Btn_ActionPlay", close
// "Btn_ActionClose") with its offer content from the settings.
class MenuServicesUi {
 public:
  static void Build(zen::Scene& scene, MenuController& menu, zen::Transform& canvas);
};

}  // namespace zentoro
