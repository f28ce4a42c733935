#pragma once

namespace zen {
class Scene;
}

namespace zentoro {

// The main-menu scene "MainMenu": a camera, the price list that loads the saved record, and
// the menu's canvas with the coin balance, the four mode buttons, the sound switch and the
// loading panel, all driven by MenuController.
class MenuScene {
 public:
  static void Build(zen::Scene& scene);
};

}  // namespace zentoro
