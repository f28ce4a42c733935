/*
 * Shows a goal as a timed text and a spawned burst, and a miss as a crowd sound. Goal starts the
 * clock shownFor_, Update derives scale and alpha from it, and Clear sets it below 0, which makes
 * Update idle. Goal may come again while a text still shows; the clock then restarts.
 */
#include "game/effects/ShotFeedback.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {

namespace {
constexpr float kPopSeconds = 0.22f;  // the text grows past its size and settles
constexpr float kFadeSeconds = 0.35f;
}  // namespace

void ShotFeedback::Awake() {
  instance = this;
}

void ShotFeedback::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShotFeedback::Goal(const glm::vec3& where) {
  // Kept just once: at a later goal the text may still carry the faded alpha of the one before.
  if (txt_Goal && !colorsKept_) {  // the text's own colours, which the fade scales
    textColor_ = txt_Goal->color;
    outlineColor_ = txt_Goal->outlineColor;
    colorsKept_ = true;
  }
  shownFor_ = 0.0f;
  if (txt_Goal) txt_Goal->Object().SetActive(true);
  // Draws the text at time 0 right away, so it does not appear for a frame with the scale and
  // alpha of the last showing.
  Update();
  if (m_GoalBurst) m_LastBurst = zen::Scene::Active().SpawnAt(*m_GoalBurst, where);
}

void ShotFeedback::Miss() {
  SoundController* bank = SoundController::instance;
  if (bank && bank->m_GoalMissedCrowd) bank->m_GoalMissedCrowd->PlayThis();
}

void ShotFeedback::Clear() {
  shownFor_ = -1.0f;
  if (txt_Goal) txt_Goal->Object().SetActive(false);
}

bool ShotFeedback::ShowsGoal() const {
  return txt_Goal && txt_Goal->Object().ActiveInHierarchy();
}

void ShotFeedback::Update() {
  if (shownFor_ < 0.0f || !txt_Goal) return;
  if (shownFor_ >= m_TextSeconds) {
    Clear();
    return;
  }
  // Taken before the clock advances, so the first drawn step is exactly 0.
  const float t = shownFor_;
  shownFor_ += zen::Time::DeltaTime();
  // Pops up from small, a little past its size, then settles; fades out at the end.
  float scale = 1.0f;
  if (t < kPopSeconds) {
    const float k = t / kPopSeconds;
    scale = 0.35f + 0.85f * k - 0.2f * k * k * k;  // 0.35 → 1.0, through about 1.1
  }
  // With 1.4 s of text, alpha stays 1 until 1.05 s, is 0.5 at 1.225 s and reaches 0 at the end.
  const float alpha = std::clamp((m_TextSeconds - t) / kFadeSeconds, 0.0f, 1.0f);
  txt_Goal->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
  // Scales the kept colour, not the current one; otherwise the fade would multiply up from frame
  // to frame.
  txt_Goal->color = textColor_ * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  txt_Goal->outlineColor = outlineColor_ * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
}

}  // namespace zentoro
