/*
 * Advances the network on unscaled time, so slowing or pausing the game's clock leaves ad timers
 * running.
 */
#include "sdk/ads/AdOverlay.h"

#include "engine/core/Time.h"
#include "sdk/ads/DesktopAdNetwork.h"

namespace zensdk {

void AdOverlay::Update() {
  if (network) network->Tick(zen::Time::UnscaledDeltaTime());
}

void AdOverlay::OnDestroy() {
  if (network && network->overlay_ == this) network->overlay_ = nullptr;
}

}  // namespace zensdk
