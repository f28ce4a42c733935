#pragma once
#include "engine/scene/Template.h"

namespace zentoro {

// The burst of a goal: gold sparks and white flakes thrown up and out of the net where the
// ball went in; it plays as it appears and removes itself when the last flake is gone.
class GoalBurstLook {
 public:
  static zen::TemplateRef Make();
};

}  // namespace zentoro
