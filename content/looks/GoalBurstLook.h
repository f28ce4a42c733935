#pragma once

namespace zen {
class SceneObject;
}

namespace zentoro {

// The burst of a goal: gold sparks and white flakes thrown up and out of the net, waiting
// (not playing) until a goal plays them where the ball went in.
class GoalBurstLook {
 public:
  static void Dress(zen::SceneObject& burst);
};

}  // namespace zentoro
