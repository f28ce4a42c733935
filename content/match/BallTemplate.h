#pragma once
#include "engine/scene/Template.h"

namespace zentoro {

class BallController;

// The match ball: its body, colliders, tumbling look pivot, trails and the swipe tuning.
class BallTemplate {
 public:
  static constexpr float kMass = 0.43f;
  static constexpr float kRadius = 0.11f;

  static zen::TemplateRef Make();
  // The swipe-to-kick tuning, also for tests that reason about shots.
  static void Tune(BallController& ball);
};

}  // namespace zentoro
