#pragma once
#include <optional>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "engine/core/Ref.h"

namespace zen {
class Scene;
class Image;
}  // namespace zen

namespace zentoro {

class ShotFeedback;

// The match scene's user interface root "Canvas", laid out in 640 x 960 reference units:
// the in-game display (score with its multiplier, the ball counter Ball_1..Ball_5, the
// clock, the pause button "Btn_Pause"), the pause menu (resume "Btn_HidePause", sound
// switch "Btn_SoundUpdate", back to the menu "Btn_LoadMenu"), the result screen
// "gameOverMenu" (play again "Btn_Restart_1", menu "Btn_Restart_0"), the revive offer
// "m_RevivePanel" (watch "Btn_ShowVideo", decline "Btn_Decline") and the loading cover
// "Loading". Below it lies the match's overlay (MatchOverlay: hints, goal text and the black
// fade). Objects held by a controller field carry the field's name.
class GameplayCanvas {
 public:
  // Wait before leaving for the menu when the click has no clip to time it by.
  static constexpr float kLeaveDelay = 0.2f;

  struct Parts {
    zen::ObjectRef canvas;
    zen::Ref<zen::Image> blackScreen;
    ShotFeedback* feedback = nullptr;
  };
  // `tutorialHints` holds the hint of each tutorial level, by level number.
  static Parts Build(zen::Scene& scene,
                     const std::vector<std::optional<LevelLayout::Hint>>& tutorialHints);
};

}  // namespace zentoro
