#include "game/screens/PauseMenuController.h"

#include "engine/core/SceneObject.h"
#include "game/match/GameProps.h"

namespace zentoro {

// Resumes at once; the click sound before it comes with the full pause menu.
void PauseMenuController::HidePause() {
  GameProps::m_IsPaused = false;
  if (m_PauseMenu) m_PauseMenu->SetActive(false);
}

void PauseMenuController::Awake() {
  instance = this;
}

void PauseMenuController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zentoro
