#include "game/screens/SaveNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/economy/InventoryController.h"

namespace zentoro {

void SaveNotice::Awake() {
  listener_ = InventoryController::AddSaveListener([this](InventoryController::SaveEvent event) {
    if (event != InventoryController::SaveEvent::Started)
      Saved(event == InventoryController::SaveEvent::Saved);
  });
}

void SaveNotice::OnDestroy() {
  InventoryController::RemoveSaveListener(listener_);
}

void SaveNotice::Saved(bool saved) {
  if (saved) return;  // a later good save does not hide the notice of an earlier failure
  shownFor_ = 0.0f;
  if (m_SaveNotice) m_SaveNotice->SetActive(true);
}

void SaveNotice::Update() {
  if (shownFor_ < 0.0f) return;
  shownFor_ += zen::Time::UnscaledDeltaTime();
  if (shownFor_ < kShowSeconds) return;
  shownFor_ = -1.0f;
  if (m_SaveNotice) m_SaveNotice->SetActive(false);
}

}  // namespace zentoro
