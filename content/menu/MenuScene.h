#pragma once

namespace zen {
class Scene;
}

namespace zentoro {

// The main-menu scene "MainMenu" (build index 0): the equipped stadium seen from the pitch
// behind the menu's canvas, the price list that loads the saved record, and the canvas
// driven by MenuController: the title with the best scores, the four mode buttons, the
// shop, the coin balance, the bottom row (sound switch, achievements, leaderboards, more
// games, a video for coins), the shop panel, the update panel, the two video popups and
// the loading panel. Objects that a controller field holds carry the field's name; buttons
// are named "Btn_" and the action they call.
class MenuScene {
 public:
  static void Build(zen::Scene& scene);
};

}  // namespace zentoro
