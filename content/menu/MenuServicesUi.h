#pragma once

namespace zen {
class Button;
class Scene;
class Transform;
}  // namespace zen

namespace zentoro {

class MenuController;

// The main menu's pieces that reach the outside services: the rewarded video for coins
// behind the menu's watch control, with its two popups (collect "Btn_AddCoinsFromADS",
// close "Btn_HidePopups"), and the house-ad panel "OfferWall" (play "Btn_ActionPlay",
// close "Btn_ActionClose") with its offer content from the settings. The bottom row with
// the watch control, achievements and leaderboards is the menu's own (MenuScene).
class MenuServicesUi {
 public:
  static void Build(zen::Scene& scene, MenuController& menu, zen::Transform& canvas,
                    zen::Button& watch);
};

}  // namespace zentoro
