#pragma once
#include <optional>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "engine/core/Ref.h"

namespace zen {
class Image;
class Scene;
}  // namespace zen

namespace zentoro {

class ShotFeedback;

// What the match draws over the 3D scene, on the canvas "MatchOverlay" below the screens'
// canvas, bottom to top: the tutorial's hints "Finger_Tutorial_0" … (one per tutorial level
// that has a hint, with the line "txt_TargetMissed"), the goal text "txt_Goal" and the black
// fade overlay "blackScreen". A panel of the screens therefore always lies over the fade.
class MatchOverlay {
 public:
  // The canvas draws before (below) the screens' canvas, whose order is 0.
  static constexpr int kSortOrder = -1;

  struct Parts {
    zen::Ref<zen::Image> blackScreen;
    ShotFeedback* feedback = nullptr;
  };
  // `tutorialHints` holds the hint of each tutorial level, by level number.
  static Parts Build(zen::Scene& scene,
                     const std::vector<std::optional<LevelLayout::Hint>>& tutorialHints);
};

}  // namespace zentoro
