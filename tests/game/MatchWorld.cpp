/*
 * Sets up a playable match for tests, plays swipes in it and reports how each shot ended. The
 * constructor prepares the process-wide state (data folder, log, flags, random seed, game mode)
 * before it loads the match scene, and the destructor puts the flags, mode and folder back. Shots
 * go through Follow, which waits for a ball, swipes on it and then steps frames while it watches
 * the ball, the match logic and the goal watch. Time passes only as the driver runs frames, so the
 * waits are counted in game time.
 */
#include "tests/game/MatchWorld.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"

#include <cmath>

#include "content/GameBuildList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace zentest {

namespace {
// Needs the match scene to be active already, since the bank and its slot objects are created
// there.
void AddSoundBank() {
  zentoro::InventoryController::m_SoundOption = true;
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject& bankObject = scene.CreateObject("SoundController");
  auto& bank = bankObject.AddComponent<zentoro::SoundController>();
  for (const auto& slot : zentoro::SoundController::Slots()) {
    zen::SceneObject& o = scene.CreateObject(std::string(slot.name), &bankObject.transform);
    o.AddComponent<zen::AudioSource>();
    auto& properties = o.AddComponent<zentoro::SoundProperties>();
    // The clip length is seconds times the 8000 sample rate: 8000 zero samples for the end
    // whistle, 1600 for the others.
    const float seconds = slot.name == "m_EndtWhistle" ? MatchWorld::kWhistleSeconds : 0.2f;
    properties.m_AudioClip.push_back(std::make_shared<const zen::AudioClip>(
        std::string(slot.name), std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f),
        8000));
    properties.RandomizeClip();
    properties.m_Volume = glm::vec2(0.5f, 1.0f);
    // `slot.slot` is a pointer to member, so this fills the bank's own field for the slot. The
    // scene object keeps the component; the bank merely points to it.
    bank.*(slot.slot) = &properties;
  }
}

// A function because the engine is built in the constructor's initialiser list, before the body
// could fill in options.
zen::EngineOptions EngineFor(const MatchWorld::Options& o) {
  zen::EngineOptions e;
  e.screenWidth = o.width;
  e.screenHeight = o.height;
  return e;
}
}  // namespace

// The game mode is not reset here; the constructor and destructor set it themselves.
void MatchWorld::ResetGameState() {
  using zentoro::GameProps;
  GameProps::m_IsPaused = false;
  GameProps::m_GameOver = false;
  GameProps::m_IsChallengeMatch = false;
  GameProps::m_IsBannerActive = false;
}

MatchWorld::MatchWorld(Options options)
    : dataFolder(zen::DataFolder::HasOverride() ? nullptr : std::make_unique<TempDir>()),
      engine(EngineFor(options)),
      driver(engine) {
  // Non-null only when this match made its own folder, so an override chosen by the test is left
  // alone here and in the destructor.
  if (dataFolder) {
    zen::DataFolder::SetOverride(dataFolder->Path());
    zen::ObscuredPrefs::Reopen();
  }
  zen::Log::SetEcho(false);
  zen::Log::Clear();
  if (!options.keepFlags) ResetGameState();
  // Seed and mode are set before the scene loads, so loading and the first frame already run with
  // them.
  zen::Random::Seed(options.seed);
  zentoro::GameProps::m_GameType = options.mode;
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  engine.Scenes().LoadSceneImmediately(1);
  if (options.soundBank) AddSoundBank();
  engine.AddHooks(&goalWatch_);
  if (options.firstFrame) Frames(1);
}

MatchWorld::~MatchWorld() {
  // goalWatch_ is declared after the engine and so destroyed before it; the engine must not be
  // left holding a pointer to it.
  engine.RemoveHooks(&goalWatch_);
  ResetGameState();
  zentoro::GameProps::m_GameType = zentoro::GameType::Tournament;
  if (dataFolder) {
    zen::ObscuredPrefs::Reopen();
    zen::DataFolder::ClearOverride();
  }
}

void MatchWorld::EndMatch() {
  Logic().currentBallCount = 0;  // as after the last ball: no bonus count to wait for
  Logic().GameOver();
  Seconds(kWhistleSeconds + 1.2f);
}

// Dereferences the instance unchecked: call it only while a match scene with its logic is loaded.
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
  // Looks once more because the last frame may have set the flag just as the time ran out.
  return Logic().bCanPlay;
}

// Gives (-1, -1) when there is no ball or no main camera.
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

namespace zentest {

bool MatchWorld::WaitForBall() {
  for (int i = 0; i < 600; ++i) {
    zentoro::BallController* ball = Ball();
    // Ball() is the ball spawned last, which may still be the one just shot; the Kicked() test
    // keeps waiting until its successor is there.
    if (Logic().bCanPlay && Logic().level && ball && !ball->Kicked() && ball->m_Rbdoy) {
      Seconds(0.3f);
      return true;
    }
    Frames(1);
  }
  return false;
}

void MatchWorld::GoalWatch::Look() {
  // Only ever sets the flag, so a goal outcome that is cleared later in the frame is still
  // remembered; Follow resets it before each swipe.
  if (zentoro::GameLogic::instance && zentoro::GameLogic::instance->bGoal) seen = true;
}

bool MatchWorld::ToTutorialLevel(int level) {
  if (!UntilCanPlay()) return false;
  // Level 2 takes two passes, each reporting a goal for the current ball and spawning the next;
  // level 0 takes none.
  for (int done = 0; done < level; ++done) {
    if (!Ball()) return false;
    Logic().Goal(*Ball());
    Logic().RespawnBall();
    Seconds(0.5f);
  }
  return static_cast<int>(Logic().levelNum) == level && WaitForBall();
}

MatchWorld::Outcome MatchWorld::Shoot(const Swipe& s) {
  return Follow(s, false).outcome;
}

MatchWorld::ShotRecord MatchWorld::ShootToTheEnd(const Swipe& s) {
  return Follow(s, true);
}

MatchWorld::ShotRecord MatchWorld::Follow(const Swipe& s, bool toTheEnd) {
  ShotRecord record;
  if (!WaitForBall()) return record;
  // Held as a Ref because the ball can vanish while the shot is followed, and Ball() may by then
  // give the next one; hence the `shot &&` before each use.
  zen::Ref<zentoro::BallController> shot = Ball()->Object().GetRef<zentoro::BallController>();
  // `length` is the straight distance from start to end, so the upward part comes from Pythagoras:
  // length 150 with endX 120 rises 90. endX must not exceed length, or the root is of a negative
  // number.
  const float rise = std::sqrt(s.length * s.length - s.endX * s.endX);
  goalWatch_.seen = false;
  SwipeOnBall({s.endX, rise}, s.seconds, s.bow);
  // Returns the untouched record: NotKicked, both times -1.
  if (!shot || !shot->Kicked()) return record;
  const double kickedAt = zen::Time::Now();
  const auto since = [&] { return static_cast<float>(zen::Time::Now() - kickedAt); };
  record.outcome = Outcome::Stopped;
  // The camera travel runs from the kick to the shot's end.
  for (int i = 0; i < 900; ++i) {
    if (shot && shot->bGoal && record.ballInGoal < 0) record.ballInGoal = since();
    // A counted goal overrides an earlier miss, while the next line keeps a miss from replacing a
    // goal.
    if (goalWatch_.seen) record.outcome = Outcome::Goal;
    if (record.outcome != Outcome::Goal && shot && shot->bMissed) record.outcome = Outcome::Miss;
    const bool over = !Logic().IsInvoking("MoveCamera");
    if (over && record.shotEnded < 0) record.shotEnded = since();
    // Tested before stepping, so the state right after the swipe counts too. Without `toTheEnd`
    // the loop can leave at the first goal or miss, with shotEnded still -1.
    if (over || (!toTheEnd && record.outcome != Outcome::Stopped)) break;
    Frames(1);
  }
  return record;
}

// Gives 7 * 5 * 3 * 5 = 525 swipes. The innermost loop varies endX fastest and length changes
// slowest; the first is 300 long in 0.2 s, straight up with no bow.
std::vector<MatchWorld::Swipe> MatchWorld::ComfortableSwipes() {
  std::vector<Swipe> out;
  for (float length : {300.0f, 250.0f, 350.0f, 200.0f, 400.0f, 450.0f, 150.0f})
    for (float seconds : {0.2f, 0.28f, 0.15f, 0.35f, 0.12f})
      for (float bow : {0.0f, -100.0f, 100.0f})
        for (float endX : {0.0f, -60.0f, 60.0f, -120.0f, 120.0f})
          out.push_back({seconds, length, bow, endX});
  return out;
}

}  // namespace zentest
