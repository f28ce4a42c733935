/*
 * Hands the settings' offer text to the target on start; an empty text or a missing target changes
 * nothing.
 */
#include "game/services/OfferContentFeed.h"

#include "engine/core/SceneObject.h"
#include "game/services/GameSettings.h"
#include "game/services/HouseAdController.h"

namespace zentoro {

void OfferContentFeed::Start() {
  const std::string& content = GameSettings::Current().houseAdOffers;
  if (target && !content.empty()) target->SetOfferContent(content);
}

}  // namespace zentoro
