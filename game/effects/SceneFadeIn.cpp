/*
 * Fades the Image on its object by writing alpha from the unscaled time gathered so far, and
 * switches the object off at 0, which also ends the updates.
 */
#include "game/effects/SceneFadeIn.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace zentoro {

void SceneFadeIn::Start() {
  if (auto* image = Object().GetComponent<zen::Image>()) {
    image->raycastTarget = false;
    image->color.a = 1.0f;
  }
}

void SceneFadeIn::Update() {
  elapsed_ += zen::Time::UnscaledDeltaTime();
  // With 0.35 s, 0.07 s elapsed leaves an alpha of 0.8. A duration of 0 or less skips the division
  // and ends the fade in the first update.
  const float left = duration > 0 ? 1.0f - std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 0.0f;
  if (auto* image = Object().GetComponent<zen::Image>()) image->color.a = left;
  if (left <= 0.0f) Object().SetActive(false);
}

}  // namespace zentoro
