#include "app/DemoBot.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/SwipePath.h"
#include "engine/render/Camera.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace zentoro {

namespace {
constexpr int kSettleFrames = 40;    // let the camera land before swiping
constexpr int kShowEndFrames = 240;  // how long the end of the match is shown
}  // namespace

void DemoBot::PlanShot(glm::vec2 ball) {
  // Swipes the tuned ball answers with a shot on target: 0.18–0.22 s, 280–320 px up,
  // a little sideways, and a bow either way for curl.
  float seconds = zen::Random::Range(0.18f, 0.22f);
  glm::vec2 to =
      ball + glm::vec2(zen::Random::Range(-20.0f, 20.0f), zen::Random::Range(280.0f, 320.0f));
  float bow = zen::Random::Range(-25.0f, 25.0f);
  auto points = zen::SwipePath::Points(ball, to, seconds, bow);
  path_ = std::move(points);
  step_ = 0;
}

void DemoBot::BeforeFrame() {
  GameLogic* match = GameLogic::instance;
  if (!match) return;
  if (step_ < path_.size()) {
    glm::vec2 p = path_[step_];
    if (step_ == 0)
      zen::Input::PointerDown(p);
    else if (step_ + 1 == path_.size())
      zen::Input::PointerUp(p);
    else
      zen::Input::PointerMove(p);
    if (++step_ == path_.size()) {
      ++shots_;
      readyFrames_ = 0;
    }
    return;
  }
  if (GameProps::m_GameOver) {
    score_ = match->score;
    coins_ = match->coinsToGive;
    if (++overFrames_ >= kShowEndFrames) over_ = true;
    return;
  }
  BallController* ball = match->m_LatestBC.Get();
  zen::Camera* camera = zen::Camera::Main();
  if (!match->bCanPlay || !ball || ball->Kicked() || !camera || GameProps::m_IsPaused) {
    readyFrames_ = 0;
    return;
  }
  if (++readyFrames_ < kSettleFrames) return;
  glm::vec3 s = camera->WorldToScreenPoint(ball->GetTransform().Position());
  PlanShot({s.x, s.y});
}

}  // namespace zentoro
