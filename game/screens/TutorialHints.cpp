/*
 * Decides afresh in each LateUpdate which tutorial hint, if any, is on screen. Show only records
 * the wanted hint; LateUpdate waits for an unkicked ball, a camera and a canvas, then activates
 * the hint, places it at the ball and animates it. Once the ball it showed for is kicked, Hide
 * drops the wish, so nothing returns until the next Show.
 */
#include "game/screens/TutorialHints.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/screens/SwipeHint.h"

namespace zentoro {

void TutorialHints::Awake() {
  instance = this;
}

void TutorialHints::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TutorialHints::Show(std::string_view name) {
  wanted_.Reset();
  ball_.Reset();
  // With duplicate names the last match wins; with none, wanted_ stays empty and LateUpdate turns
  // every hint off.
  for (const auto& hint : m_Hints)
    if (hint && hint->Object().Name() == name) wanted_ = hint;
  if (!wanted_) zen::Log::Line("Tutorial: no hint named \"" + std::string(name) + "\"");
}

// The flag lasts until Hide and Show does not clear it, so this may be called before or after
// Show.
void TutorialHints::SayTargetMissed() {
  targetMissed_ = true;
}

void TutorialHints::Hide() {
  wanted_.Reset();
  ball_.Reset();
  targetMissed_ = false;
  for (const auto& hint : m_Hints)
    if (hint) hint->Object().SetActive(false);
  zen::SetActive(m_TargetMissed, false);
}

const SwipeHint* TutorialHints::Showing() const {
  for (const auto& hint : m_Hints)
    if (hint && hint->Object().ActiveInHierarchy()) return hint.Get();
  return nullptr;
}

void TutorialHints::LateUpdate() {
  // The swipe it showed for has been made.
  if (ball_ && ball_->Kicked()) Hide();
  GameLogic* match = GameLogic::instance;
  BallController* ball = match ? match->m_LatestBC.Get() : nullptr;
  zen::Camera* camera = zen::Camera::Main();
  zen::Canvas* canvas = zen::UiLayout::CanvasOf(Object());
  SwipeHint* hint = wanted_.Get();
  // A hint asked for while the last shot still flies waits for the next ball.
  const bool ready = hint && ball && !ball->Kicked() && camera && canvas;
  for (const auto& h : m_Hints)
    if (h) h->Object().SetActive(ready && h.Get() == hint);
  zen::SetActive(m_TargetMissed, ready && targetMissed_);
  if (!ready) return;
  // Remembering the ball restarts the trace once per ball, not every frame, and lets the check at
  // the top notice its kick.
  if (ball_.Get() != ball) {
    ball_ = ball->RefTo<BallController>(ball);
    hint->Restart();
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(ball->GetTransform().Position());
  hint->SetStart(canvas->ScreenToReference(glm::vec2(screen)));
  hint->Animate(zen::Time::DeltaTime());
}

}  // namespace zentoro
