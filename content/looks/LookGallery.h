#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace zen {
class Scene;
}

namespace zentoro {

// Scenes that line up the game's looks side by side for a contact sheet: the eight guard
// kinds, each wall player beside its goalkeeper, and the forty balls. Each builds its own
// camera, light and backdrop, and returns the shown objects in catalogue order.
class LookGallery {
 public:
  // Two rows of four pairs: kinds 0 to 3 above, 4 to 7 below; in each pair the wall player
  // stands on the left and his keeper on the right. Returns {guard 0, keeper 0, guard 1, …}.
  static std::vector<zen::ObjectRef> Figures(zen::Scene& scene);
  // Eight balls a row, five rows, item 0 at the top left; each as the match shows it.
  static std::vector<zen::ObjectRef> Balls(zen::Scene& scene);
};

}  // namespace zentoro
