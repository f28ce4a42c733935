#include "tests/game/MatchWorld.h"

#include "content/GameBuildList.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace zentest {

namespace {
zen::EngineOptions EngineFor(const MatchWorld::Options& o) {
  zen::EngineOptions e;
  e.screenWidth = o.width;
  e.screenHeight = o.height;
  return e;
}
}  // namespace

void MatchWorld::ResetGameState() {
  using zentoro::GameProps;
  GameProps::m_IsPaused = false;
  GameProps::m_GameOver = false;
  GameProps::m_IsChallengeMatch = false;
  GameProps::m_IsBannerActive = false;
}

MatchWorld::MatchWorld(Options options) : engine(EngineFor(options)), driver(engine) {
  zen::Log::SetEcho(false);
  zen::Log::Clear();
  if (!options.keepFlags) ResetGameState();
  zen::Random::Seed(options.seed);
  zentoro::GameProps::m_GameType = options.mode;
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  engine.Scenes().LoadSceneImmediately(1);
  if (options.firstFrame) Frames(1);
}

MatchWorld::~MatchWorld() {
  ResetGameState();
  zentoro::GameProps::m_GameType = zentoro::GameType::Tournament;
}

zentoro::GameLogic& MatchWorld::Logic() const {
  return *zentoro::GameLogic::instance;
}

zentoro::BallController* MatchWorld::Ball() const {
  return Logic().m_LatestBC.Get();
}

bool MatchWorld::UntilCanPlay(float maxSeconds) {
  for (float t = 0; t < maxSeconds; t += driver.FrameTime()) {
    if (Logic().bCanPlay) return true;
    Frames(1);
  }
  return Logic().bCanPlay;
}

glm::vec2 MatchWorld::BallScreen() const {
  zentoro::BallController* ball = Ball();
  zen::Camera* camera = zen::Camera::Main();
  if (!ball || !camera) return glm::vec2(-1.0f);
  glm::vec3 p = camera->WorldToScreenPoint(ball->GetTransform().Position());
  return glm::vec2(p.x, p.y);
}

void MatchWorld::SwipeOnBall(glm::vec2 delta, float seconds, float bow) {
  const glm::vec2 from = BallScreen();
  driver.Swipe(from, from + delta, seconds, bow);
}

}  // namespace zentest
