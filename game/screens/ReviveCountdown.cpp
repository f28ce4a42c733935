/*
 * Spends unscaled time from left_ each frame, redraws the clock, and at zero hands the end of the
 * offer to ReviveController.
 */
#include "game/screens/ReviveCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"  // Ref::Get
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ReviveController.h"

namespace zentoro {

void ReviveCountdown::OnEnable() {
  left_ = seconds;
  Show();
}

void ReviveCountdown::Update() {
  ReviveController* revive = ReviveController::instance;
  if (!revive || !revive->IsOffered() || revive->IsWaitingForVideo()) return;
  left_ -= zen::Time::UnscaledDeltaTime();
  if (left_ > 0.0f) {
    Show();
    return;
  }
  left_ = 0.0f;
  Show();
  revive->Decline();
}

void ReviveCountdown::Show() {
  // Rounded up: 4.2 seconds left reads 5, and 0 appears only at the end.
  if (number) number->SetText(std::to_string(static_cast<int>(std::ceil(left_))));
  // Alpha falls from 1.0 to 0.35: with 2.5 of 5 seconds left it is 0.675.
  if (ring && seconds > 0) ring->color.a = 0.35f + 0.65f * left_ / seconds;
}

}  // namespace zentoro
