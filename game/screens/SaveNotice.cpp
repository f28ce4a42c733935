/*
 * Polls the save-failed flag every frame and switches the notice line only when the two differ.
 */
#include "game/screens/SaveNotice.h"

#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"

namespace zentoro {

void SaveNotice::Update() {
  if (m_SaveNotice && m_SaveNotice->ActiveSelf() != InventoryController::m_SaveFailed)
    m_SaveNotice->SetActive(InventoryController::m_SaveFailed);
}

}  // namespace zentoro
