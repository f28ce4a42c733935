#pragma once

namespace zen {
class Scene;
}

namespace zentoro {

// The match scene of a stadium: goal with posts, net and triggers, pitch and stands, bonus
// targets, camera, user interface, the wall-player pool and the match controller with its
// ball and level lists. Headless: no looks yet.
class MatchScene {
 public:
  static constexpr float kGoalWidth = 7.32f;
  static constexpr float kGoalHeight = 2.44f;
  static constexpr float kPostRadius = 0.06f;
  static constexpr float kNetDepth = 2.0f;
  // How far the net gives under a shot in the middle of a panel: the solid net stands this far
  // behind the drawn one there.
  static constexpr float kNetGive = 0.4f;
  static constexpr int kGuardsPerSet = 5;
  static constexpr int kGuardKinds = 8;
  // The camera travel after a kick lasts about this many seconds (its starting speed falls
  // by one a second) and ends the shot: longer than the flight of any kick that scores.
  static constexpr float kCameraMoveSpeed = 4.5f;

  static void Build(zen::Scene& scene);
};

}  // namespace zentoro
