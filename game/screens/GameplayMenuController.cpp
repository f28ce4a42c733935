#include "game/screens/GameplayMenuController.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/match/GameProps.h"

namespace zentoro {

namespace {
void SetActive(const zen::ObjectRef& object, bool active) {
  if (object) object->SetActive(active);
}

// The picture of ball `ballNum` (counting from 1): the first child of that slot.
zen::SceneObject* BallPicture(const zen::ObjectRef& counter, int ballNum) {
  if (!counter || ballNum < 1 || ballNum > counter->transform.ChildCount()) return nullptr;
  zen::Transform* slot = counter->transform.GetChild(ballNum - 1);
  if (slot->ChildCount() == 0) return nullptr;
  return &slot->GetChild(0)->Object();
}
}  // namespace

void GameplayMenuController::SetScore(int value) {
  if (txt_Score) txt_Score->SetText(std::to_string(value));
}

void GameplayMenuController::SetMP(int mp) {
  if (txt_MP) txt_MP->SetText(std::to_string(mp) + "X");
}

void GameplayMenuController::SetTime(float time) {
  if (txt_Time) txt_Time->SetText(std::to_string(static_cast<int>(std::trunc(time))));
}

void GameplayMenuController::ShowBallCounter() {
  if (ballCounter && ballCounter->transform.Parent())
    ballCounter->transform.Parent()->Object().SetActive(true);
  SetActive(ballCounter, true);
  SetActive(timeCounter, false);
  if (!ballCounter) return;
  for (zen::Transform* slot : ballCounter->transform.Children()) {
    slot->Object().SetActive(true);
    if (slot->ChildCount() > 0) slot->GetChild(0)->Object().SetActive(true);
  }
}

void GameplayMenuController::ShowTimeCounter() {
  SetActive(timeCounter, true);
  SetActive(ballCounter, false);
  if (timeCounter && timeCounter->transform.Parent())
    timeCounter->transform.Parent()->Object().SetActive(true);
}

void GameplayMenuController::HideCounters() {
  SetActive(m_StatPanel, false);
  SetActive(ballCounter, false);
  SetActive(timeCounter, false);
}

void GameplayMenuController::HideScore() {
  SetActive(score, false);
}

void GameplayMenuController::HideMenu() {
  SetActive(gameplayMenu, false);
}

void GameplayMenuController::HidePause() {
  if (!gameplayMenu) return;
  if (zen::Transform* button = gameplayMenu->transform.Find("Btn_Pause"))
    button->Object().SetActive(false);
}

void GameplayMenuController::HideBall(int ballNum) {
  if (zen::SceneObject* picture = BallPicture(ballCounter, ballNum)) picture->SetActive(false);
}

void GameplayMenuController::ShowBall(int ballNum) {
  if (zen::SceneObject* picture = BallPicture(ballCounter, ballNum)) picture->SetActive(true);
}

void GameplayMenuController::Pause() {
  GameProps::m_IsPaused = true;
}

void GameplayMenuController::Awake() {
  instance = this;
}

void GameplayMenuController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zentoro
