#include "game/services/USController.h"

namespace zentoro {

// Placeholders until the social challenge stand-in exists: no play session is ever active.
bool USController::IsPlaySessionActive() {
  return false;
}
void USController::BeginPlaySession() {}
void USController::EndPlaySession() {}

void USController::ChallengeUpdate(int) {}
void USController::LeaderboardUpdate(int) {}

void USController::Awake() {
  instance = this;
}
void USController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zentoro
