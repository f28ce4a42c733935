#include "game/screens/GameplayMenuController.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/match/GameProps.h"
#include "game/screens/PauseMenuController.h"

namespace zentoro {

namespace {

// An active object stays invisible under an inactive parent, so the parent is switched on too.
// Only the direct parent is touched, not the objects above it.
void SetParentActive(const zen::ObjectRef& object) {
  if (object && object->transform.Parent()) object->transform.Parent()->Object().SetActive(true);
}

// The picture of ball `ballNum` (counting from 1): the first child of that slot.
zen::SceneObject* BallPicture(const zen::ObjectRef& counter, int ballNum) {
  // Ball 1 is child 0. With five slots, 5 gives child 4, while 0 and 6 give null, so HideBall and
  // ShowBall need no range check of their own.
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
  if (!txt_Time) return;
  // Clamped so that a clock far out of range still prints a number rather than overflow.
  double whole = std::isfinite(time) ? std::trunc(static_cast<double>(time)) : 0.0;
  // A double holds both int limits exactly, so the cast after the clamp cannot overflow. A time of
  // 1e12 prints 2147483647, -0.5 prints 0, and NaN or infinity has already become 0.
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  whole = whole < lo ? lo : whole > hi ? hi : whole;
  txt_Time->SetText(std::to_string(static_cast<int>(whole)));
}

void GameplayMenuController::ShowBallCounter() {
  SetParentActive(ballCounter);
  SetActive(ballCounter, true);
  SetActive(timeCounter, false);
  if (!ballCounter) return;
  // Refills the row: pictures taken away by HideBall come back, so hiding used balls has to follow
  // this call.
  for (zen::Transform* slot : ballCounter->transform.Children()) {
    slot->Object().SetActive(true);
    if (slot->ChildCount() > 0) slot->GetChild(0)->Object().SetActive(true);
  }
}

void GameplayMenuController::ShowTimeCounter() {
  SetActive(timeCounter, true);
  SetActive(ballCounter, false);
  SetParentActive(timeCounter);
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

void GameplayMenuController::OnApplicationPause(bool paused) {
  // Going to the background (focus lost, minimised) in a running match does what the pause
  // button does, at once and without its click: the match holds and the pause menu opens.
  // Coming back leaves the menu open for the player to resume.
  if (!paused || GameProps::m_GameOver || GameProps::m_IsPaused || !gameplayMenu) return;
  zen::Transform* button = gameplayMenu->transform.Find("Btn_Pause");
  if (!button || !button->Object().ActiveInHierarchy()) return;  // no pause here (tutorial)
  Pause();
  if (PauseMenuController::instance) PauseMenuController::instance->ShowPause_Invoke();
}

void GameplayMenuController::Awake() {
  instance = this;
}

void GameplayMenuController::Start() {
  if (!GameProps::IsX() || !gameplayMenu) return;
  // The notch covers the top of the screen: the score and counter groups move below it.
  for (int i = 0; i < 2 && i < gameplayMenu->transform.ChildCount(); ++i) {
    zen::Transform* group = gameplayMenu->transform.GetChild(i);
    glm::vec3 p = group->LocalPosition();
    // The move is relative to the present position, so it must run once per loaded scene: a group
    // at y 500 goes to 400, and a second run would take it to 300.
    group->SetLocalPosition({p.x, p.y - kNotchOffset, p.z});
  }
}

void GameplayMenuController::OnDestroy() {
  // A newer display may have registered itself before this one is destroyed; its registration must
  // survive.
  if (instance == this) instance = nullptr;
}

std::span<const zen::Component::NamedMethod> GameplayMenuController::NamedMethods() const {
  using G = GameplayMenuController;
  static constexpr std::array table = {
      zen::Method<G, &G::Pause>("Pause"),
      zen::Method<G, &G::ShowBallCounter>("ShowBallCounter"),
      zen::Method<G, &G::ShowTimeCounter>("ShowTimeCounter"),
      zen::Method<G, &G::HideCounters>("HideCounters"),
      zen::Method<G, &G::HideScore>("HideScore"),
      zen::Method<G, &G::HideMenu>("HideMenu"),
      zen::Method<G, &G::HidePause>("HidePause"),
  };
  // The span only points at the table, which is why the table is static.
  return table;
}

}  // namespace zentoro
