/*
 * Runs the match for the four game types and holds its clock, ball count, score and fades. The
 * level reference drives the cycle: while it is empty, Update's step for the mode picks a level,
 * PlaceLevel puts it up and SpawnBall adds a ball. The ball then reports back through BallKicked,
 * Goal, GoalMissed and Bonus. BallKicked starts MoveCamera, whose end calls RespawnBall; that
 * settles the shot and either ends the match or fades to black, and full black clears the level so
 * that the cycle starts again. Steps that span frames re-invoke themselves by name.
 */
#include "game/match/GameLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/effects/ShotFeedback.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/field/BallController.h"
#include "game/field/BonusMover.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/PauseMenuController.h"
#include "game/screens/ReviveController.h"
#include "game/screens/TutorialHints.h"
#include "game/services/USController.h"
#include "sdk/ads/AdNetwork.h"

namespace zentoro {

namespace {

zen::SceneObject* MainCamera() {
  zen::Camera* camera = zen::Camera::Main();
  return camera ? &camera->Object() : nullptr;
}

// The camera's companion object (its first child); the camera itself when it has none.
zen::SceneObject* CameraCompanion() {
  // Null only without a main camera, so a caller that has tested MainCamera may use the result
  // directly.
  zen::SceneObject* camera = MainCamera();
  if (!camera || camera->transform.ChildCount() == 0) return camera;
  return &camera->transform.GetChild(0)->Object();
}

// Where an effect at `anchor` appears in the world: its position, or for a picture of the user
// interface the point a short way in front of the camera on which it is seen.
glm::vec3 EffectPoint(const zen::Transform& anchor) {
  zen::Camera* camera = zen::Camera::Main();
  if (!camera || !zen::UiLayout::CanvasOf(anchor.Object())) return anchor.Position();
  const glm::vec2 screen = zen::UiLayout::ScreenBox(anchor.Object()).Center();
  return camera->ScreenPointToRay(glm::vec3(screen, 0.0f)).At(1.5f);
}

GameplayMenuController* Display() {
  return GameplayMenuController::instance;
}

void Play(SoundProperties* SoundController::*slot) {
  SoundController* bank = SoundController::instance;
  if (bank && bank->*slot) (bank->*slot)->PlayThis();
}

// The moving target's own draw: it moves on 9 shots in 100.
bool DrawBonusMove() {
  int r = zen::Random::Range(0, 100);
  return 20 < r && r < 30;
}

}  // namespace

std::span<const zen::Component::NamedMethod> GameLogic::NamedMethods() const {
  // These are the strings that Invoke, CancelInvoke and StartSequence pass, so a new step started
  // by name needs its entry here. LoadLevel has none because it takes arguments and is started
  // directly.
  static const NamedMethod table[] = {
      zen::Method<GameLogic, &GameLogic::StartGame>("StartGame"),
      zen::Method<GameLogic, &GameLogic::RespawnBall>("RespawnBall"),
      zen::Method<GameLogic, &GameLogic::ShowGameOver>("ShowGameOver"),
      zen::Method<GameLogic, &GameLogic::MoveCamera>("MoveCamera"),
      zen::Method<GameLogic, &GameLogic::ActiveBlackScreen>("ActiveBlackScreen"),
      zen::Method<GameLogic, &GameLogic::SpawnTournamentCompleted>("SpawnTournamentCompleted"),
      zen::SequenceMethod<GameLogic, &GameLogic::AddBonusScore>("AddBonusScore"),
  };
  return table;
}

// ---------------------------------------------------------------------------------------
// Life of the match

void GameLogic::Awake() {
  instance = this;
}

void GameLogic::OnDestroy() {
  // A newer GameLogic may already have taken the static pointer in its Awake; only the current
  // holder clears it.
  if (instance == this) instance = nullptr;
}

void GameLogic::Start() {
  AddDefaultObstalces();
  if (zen::SceneObject* goal = SceneObjectNamed("football_gate")) {
    footballGate = goal->Handle();
    if (zen::Transform* cloth = goal->transform.Find("gate_net_cloth"))
      cloth->Object().SetActive(true);
    else
      zen::Log::Line("Match scene: \"football_gate\" has no child \"gate_net_cloth\"");
    gate = goal->Handle();
  }
  // The bonus targets are found once and hidden; PlaceBonusTarget shows them again through the
  // handles kept here.
  if (zen::SceneObject* target = SceneObjectNamed("Bonus_Ball")) {
    bonusBall = target->Handle();
    target->SetActive(false);
  }
  if (zen::SceneObject* target = SceneObjectNamed("Bonus_Time")) {
    bonusTime = target->Handle();
    target->SetActive(false);
  }
  if (zen::SceneObject* camera = MainCamera()) {
    // This is the camera's home position, to which DisableBlackScreen returns it; PlaceLevel
    // replaces it for each level that has a camera point.
    cameraStartPos = camera->transform.Position();
    CameraCompanion()->transform.SetPosition(cameraStartPos);
  } else {
    zen::Log::Line("Match scene: no main camera (an object tagged \"MainCamera\" with a Camera)");
  }
  currentBallCount = static_cast<int>(tournamentBallCount);
  currentTime = timeForTimeAttackMode;
  GameProps::Init();
  if (SoundController::instance) SoundController::instance->PlayGameSound();
  // Statics outlive a scene, and a pause left set would make Update return before it ever places a
  // level.
  GameProps::m_IsPaused = false;
}

// The back key is handled ahead of the pause and game-over test, so it works in those states too:
// an open pause menu closes first, then a revive offer is declined, and otherwise the match is
// left.
void GameLogic::Update() {
  // An ad over the game takes the back key first.
  if (zen::Input::GetKeyDown(zen::Key::Escape) && !zensdk::AdNetwork::HandleBack()) {
    PauseMenuController* pause = PauseMenuController::instance;
    ReviveController* revive = ReviveController::instance;
    if (pause && pause->m_PauseMenu && pause->m_PauseMenu->ActiveInHierarchy())
      pause->HidePause();
    else if (revive && revive->IsOffered())
      revive->Decline();  // back declines the offer: the result, with the coins won
    else
      LoadMainMenuNow();
  }
  if (GameProps::m_GameOver || GameProps::m_IsPaused) return;
  switch (gameType) {
    case GameType::Tutorial:
      UpdateTutorial();
      break;
    case GameType::Practice:
      UpdatePractice();
      break;
    case GameType::Tournament:
      UpdateTournament();
      break;
    case GameType::TimeAttack:
      UpdateTimeAttack();
      break;
  }
}

void GameLogic::LoadMainMenuNow() {
  zen::Current<zen::SceneManager>::Get().LoadScene(0);
}

// Tries active objects first, then hidden ones. Returns null, with a log line, when neither search
// finds the name, so callers must test the result.
zen::SceneObject* GameLogic::SceneObjectNamed(std::string_view name) const {
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject* object = scene.Find(name);
  if (!object) object = scene.FindIncludingInactive(name);
  if (!object) zen::Log::Line("Match scene: no object named \"" + std::string(name) + "\"");
  return object;
}

zen::SceneObject* GameLogic::LevelChild(std::string_view name) const {
  if (!level) return nullptr;
  if (zen::Transform* child = level->transform.Find(name)) return &child->Object();
  zen::Log::Line("Level \"" + level->Name() + "\" has no child \"" + std::string(name) + "\"");
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Shot cycle

void GameLogic::PlaceLevel(const zen::TemplateRef& levelTemplate) {
  if (ShotFeedback::instance) ShotFeedback::instance->Clear();
  // levelTemplate is dereferenced unchecked, so each mode step tests its slot before calling.
  // SpawnBall comes last because it needs level to be set.
  level = zen::Scene::Active().Spawn(*levelTemplate);
  zen::SceneObject* camera = MainCamera();
  zen::SceneObject* post = LevelChild("CameraSpawnPoint");
  if (camera && post) {
    camera->transform.SetPosition(post->transform.Position());
    camera->transform.SetRotation(post->transform.Rotation());
    zen::SceneObject* companion = CameraCompanion();
    companion->transform.SetPosition(cameraStartPos);
    companion->transform.SetRotation(post->transform.Rotation());
    cameraStartPos = camera->transform.Position();
  }
  SpawnBall();
}

void GameLogic::SpawnBall() {
  if (!ball) {
    zen::Log::Line("Match scene: GameLogic has no ball template");
    return;
  }
  if (!level) {
    zen::Log::Line("Match: no level in place to spawn the ball in");
    return;
  }
  // A ball that was never kicked (the clock ran out before the swipe, and a revive brings a
  // new level) would stay lying on its old spot: the new one takes its place.
  if (BallController* waiting = m_LatestBC.Get(); waiting && !waiting->Kicked())
    waiting->DestroyBall();
  glm::vec3 position = level->transform.Position();
  glm::quat rotation = level->transform.Rotation();
  if (zen::SceneObject* post = LevelChild("BallSpawnPoint")) {
    position = post->transform.Position();
    rotation = post->transform.Rotation();
  }
  zen::ObjectRef spawned = zen::Scene::Active().Spawn(*ball, position, rotation);
  BallController* controller = spawned ? spawned->GetComponent<BallController>() : nullptr;
  if (!controller) {
    zen::Log::Line("Ball template \"" + ball->Name() + "\" has no BallController");
    return;
  }
  controller->ResetToDefault();
  // Goal accepts a scorer only if it is this ball and bShotOver is false, so these two lines open
  // the next shot for scoring.
  m_LatestBC = spawned->GetRef<BallController>();
  bShotOver = false;
}

// Goes through two stages in a tournament or time attack: the first call only sets bStartGame and
// calls again a second later, the second blows the whistle and sets bCanPlay, without which
// BallController::Update does nothing. Tutorial and practice make their own delay of 0.5 s and
// start on the first call. Once bGameStarted is set, further calls only cancel a pending one, so
// the mode steps may call this for each new level.
void GameLogic::StartGame() {
  if (bGameStarted) {
    CancelInvoke("StartGame");
    return;
  }
  if (!bStartGame && (gameType == GameType::Tournament || gameType == GameType::TimeAttack)) {
    bStartGame = true;
    Invoke("StartGame", 1.0f);
    return;
  }
  bStartGame = true;
  bGameStarted = true;
  CancelInvoke("StartGame");
  Play(&SoundController::m_StartWhistle);
  bCanPlay = true;
}

void GameLogic::RespawnBall() {
  if (GameProps::m_GameOver) return;
  // Waits, a frame at a time, until a queued or running particle effect is gone.
  if (particleSpawnCount != 0 || particleInstance) {
    Invoke("RespawnBall", zen::Time::DeltaTime());
    return;
  }
  particleSpawnDelay = 0.3f;
  bParticleSound = false;
  CancelInvoke("RespawnBall");
  CancelInvoke("MoveCamera");
  // From here until SpawnBall, late goals and misses of the old ball are refused.
  bShotOver = true;

  if (gameType == GameType::Tournament) {
    // Comes before the goal branch, so even a goal with the last ball ends the match here; its
    // points were already added in Goal.
    if (currentBallCount <= 0) {
      GameOver();
      return;
    }
  } else if (gameType == GameType::TimeAttack) {
    if (currentTime <= 0) {
      currentTime = 0;
      if (Display()) Display()->SetTime(Round(0, 2));
      GameOver();
    }
  }

  // A goal keeps xpCount, so the multiplier survives into the next shot; a shot without one falls
  // through to the lines that set it back to 1.
  if (bGoal) {
    bGoal = false;
    if (gameType != GameType::Tutorial) {
      ActiveBlackScreen();
      return;
    }
    if (levelNum != 2 || bTutorialBonus) {
      ActiveBlackScreen();
      return;
    }
    // Last tutorial level and its bonus target not hit yet: the same level again, clean,
    // without the ball that scored lying in the net.
    if (m_LatestShotBC) m_LatestShotBC->DestroyBall();
    SpawnBall();
    StartGame();
    // The level stays, so no DisableBlackScreen follows that would bring the camera back; it is
    // done here.
    if (zen::SceneObject* camera = MainCamera()) {
      camera->transform.SetPosition(cameraStartPos);
      CameraCompanion()->transform.SetPosition(cameraStartPos);
    }
    if (TutorialHints::instance) TutorialHints::instance->SayTargetMissed();
    PlayTutorialAnim("Finger_Tutorial_" + std::to_string(static_cast<int>(levelNum)));
    return;
  }

  ActiveBlackScreen();
  bMissed = false;
  xpCount = 1;
  if (Display()) Display()->SetMP(1);
  StartGame();
  if (gameType == GameType::Tutorial)
    PlayTutorialAnim("Finger_Tutorial_" + std::to_string(static_cast<int>(levelNum)));
}

void GameLogic::GameOver() {
  // Set first: it stops Update's mode steps, RespawnBall and the ball's swipe handling while the
  // whistle sounds.
  GameProps::m_GameOver = true;
  float whistle = 0.0f;
  if (SoundController* bank = SoundController::instance; bank && bank->m_EndtWhistle) {
    bank->m_EndtWhistle->PlayThis();
    const auto& clips = bank->m_EndtWhistle->m_AudioClip;
    if (!clips.empty() && clips.front()) whistle = clips.front()->Length();
  }
  // A whistle of 1.5 s brings the screen after 2 s; without a clip it comes after 0.5 s.
  Invoke("ShowGameOver", whistle + 0.5f);
}

void GameLogic::ShowGameOver() {
  if (zen::SceneObject* camera = MainCamera())
    camera->transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A tournament ends with its bonus count: the balls left become points, the
  // tournament-completed effect plays, and the count shows the game-over screen itself.
  if (gameType == GameType::Tournament) {
    StartSequence("AddBonusScore");
    return;
  }
  if (GameOverController::instance) GameOverController::instance->ShowMenu();
}

// Balls and seconds are both added whatever the mode, as each mode reads only its own count. With
// 0 balls left the count becomes 2 and slots 1 and 2 are shown again. Clearing level makes the
// mode step place a new one, and dropping m_GameOver lets Update run that step.
void GameLogic::Revive() {
  if (currentBallCount < tournamentBallCount) {
    currentBallCount += 2;
    if (Display()) {
      Display()->ShowBall(currentBallCount - 1);
      Display()->ShowBall(currentBallCount);
    }
  }
  currentTime += 10.0f;
  if (level) zen::Scene::Active().Destroy(level.Get());
  level.Reset();
  GameProps::m_GameOver = false;
}

void GameLogic::LoadMenu(float delay) {
  StartSequence(LoadLevel(std::string(scene_names::MainMenuAlias), delay));
}

void GameLogic::RestartLevel(float delay) {
  StartSequence(LoadLevel(std::string(scene_names::RunningMatch), delay));
}

// levelName is taken by value because the sequence outlives the call that started it: a reference
// would dangle after the wait.
zen::Sequence GameLogic::LoadLevel(std::string levelName, float delay) {
  if (zen::SceneObject* canvas = zen::Scene::Active().Find("Canvas")) {
    if (zen::Transform* loading = canvas->transform.Find("Loading")) {
      if (!loading->Object().ActiveSelf()) loading->Object().SetActive(true);
    }
  }
  co_await zen::Wait(delay);
  zen::SceneManager& scenes = zen::Current<zen::SceneManager>::Get();
  // "main" is the running match scene itself: a restart replays the same stadium.
  if (levelName == scene_names::RunningMatch &&
      scenes.GetBuildList().IndexOf(scene_names::RunningMatch) < 0)
    scenes.LoadScene(zen::Scene::Active().BuildIndex());
  else
    scenes.LoadScene(levelName);
}

void GameLogic::AddDefaultObstalces() {
  m_AllObstacles.push_back(m_DefaultObstacle);
  m_AllObstacles.push_back(m_AlienObstacle);
  m_AllObstacles.push_back(m_BodyBuilder);
  m_AllObstacles.push_back(m_KovanObstacle);
  m_AllObstacles.push_back(m_DiscoObstacles);
  m_AllObstacles.push_back(m_DevilObstacles);
  m_AllObstacles.push_back(m_SuitGuyObstacles);
  m_AllObstacles.push_back(m_BikiniGirlObstacles);
}

float GameLogic::Round(float value, int digits) {
  const float m = std::pow(10.0f, static_cast<float>(digits));
  const float v = value * m;
  double whole = 0.0;
  const double f = std::modf(static_cast<double>(v), &whole);
  const auto odd = [](double w) { return std::fmod(std::fabs(w), 2.0) == 1.0; };
  if (v >= 0) {
    if (f != 0.5) return std::floor(v + 0.5f) / m;
    return static_cast<float>((odd(whole) ? whole + 1 : whole) / m);
  }
  if (f != -0.5) return std::ceil(v - 0.5f) / m;
  return static_cast<float>((odd(whole) ? whole - 1 : whole) / m);
}

// ---------------------------------------------------------------------------------------
// Mode rules

void GameLogic::PlayTutorialAnim(const std::string& animName) {
  if (TutorialHints::instance) TutorialHints::instance->Show(animName);
}

void GameLogic::UpdateTutorial() {
  if (level) return;
  // Levels 0, 1 and 2 follow each other, then the main menu loads; levelNum moves on only when a
  // finished level has been cleared.
  if (!bStartGame) {
    levelNum = 0;
    Invoke("StartGame", 0.5f);
  } else if (levelNum == 0) {
    levelNum = 1;
  } else if (levelNum == 1) {
    levelNum = 2;
  } else {
    zen::Current<zen::SceneManager>::Get().LoadScene(scene_names::MainMenuAlias);
    return;
  }
  PlayTutorialAnim("Finger_Tutorial_" + std::to_string(static_cast<int>(levelNum)));
  const int index = levelNum;
  if (index >= static_cast<int>(tutorialLevels.size()) || !tutorialLevels[index]) {
    zen::Log::Line("Tutorial: no level template at index " + std::to_string(index) +
                   " of tutorialLevels; back to the main menu");
    zen::Current<zen::SceneManager>::Get().LoadScene(scene_names::MainMenuAlias);
    return;
  }
  PlaceLevel(tutorialLevels[index]);
  // Comes after PlaceLevel, because it returns the camera to cameraStartPos, which PlaceLevel sets
  // from this level's camera point.
  DisableBlackScreen();
  if (bStartGame) StartGame();
}

void GameLogic::UpdatePractice() {
  if (level) return;
  const int count = static_cast<int>(practiceLevels.size());
  // A level the file could not give is an empty slot (its line is in the log): practice
  // leaves it out and plays the others, instead of ending whenever the draw meets it.
  auto playable = [&](int i) { return i >= 0 && i < count && practiceLevels[i] != nullptr; };
  // Both searches below stop only at a filled slot, so with none at all they must not loop; the
  // test further down then returns to the main menu.
  const bool any = std::any_of(practiceLevels.begin(), practiceLevels.end(),
                               [](const zen::TemplateRef& t) { return t != nullptr; });
  // The opening level is the first filled slot; later ones are drawn, and the same level may come
  // twice in a row.
  if (!bStartGame) {
    Invoke("StartGame", 0.5f);
    int first = 0;
    while (any && !playable(first)) ++first;
    levelNum = first;
  } else {
    int drawn = 0;
    do {
      drawn = zen::Random::Range(0, count);
    } while (any && !playable(drawn));
    levelNum = drawn;
  }
  const int index = levelNum;
  if (!playable(index)) {
    zen::Log::Line("Practice: no level template at index " + std::to_string(index) +
                   " of practiceLevels; back to the main menu");
    zen::Current<zen::SceneManager>::Get().LoadScene(scene_names::MainMenuAlias);
    return;
  }
  PlaceLevel(practiceLevels[index]);
  DisableBlackScreen();
  if (bStartGame) StartGame();
}

// Shows the target at the level's "BonusPoint", or where it last stood if the level has none, and
// draws whether it sways on this shot. Bonus hides it again when it is hit.
void GameLogic::PlaceBonusTarget(const zen::ObjectRef& target) {
  if (!target) return;
  target->SetActive(true);
  if (zen::SceneObject* point = LevelChild("BonusPoint"))
    target->transform.SetPosition(point->transform.Position());
  if (BonusMover* mover = target->GetComponent<BonusMover>()) mover->bCanMove = DrawBonusMove();
}

void GameLogic::UpdateTournament() {
  if (level) return;
  const int count = static_cast<int>(levels.size());
  // An empty slot (or an index past the end of the list) sends the run to a random level
  // other than the last entry.
  if (levelNum >= count || levelNum < 0 || !levels[levelNum])
    levelNum = zen::Random::Range(0, count - 1);
  const int index = levelNum;
  if (index >= count || !levels[index]) {
    zen::Log::Line("Tournament: no level template at index " + std::to_string(index) +
                   " of levels; the match ends");
    GameOver();
    return;
  }
  PlaceLevel(levels[index]);
  // Points at the level for the next shot. After a random draw the run goes on from there: a draw
  // of 3 is followed by 4.
  levelNum += 1;
  PlaceBonusTarget(bonusBall);
  StartGame();
  DisableBlackScreen();
}

void GameLogic::UpdateTimeAttack() {
  if (!level) {
    // The list is the tournament's, whose last entry is an empty slot: a time attack never
    // draws an empty slot (it would end the match with time on the clock), otherwise the
    // draws are the mode's: one of the first four, then any but the previous one.
    const int count = static_cast<int>(levels.size());
    auto playable = [&](int i) { return i >= 0 && i < count && levels[i] != nullptr; };
    // The draws below repeat until they meet a filled slot, so these counts must first prove that
    // one exists in the range drawn from.
    int playableCount = 0, playableInFirstFour = 0;
    for (int i = 0; i < count; ++i) {
      playableCount += playable(i);
      playableInFirstFour += i < 4 && playable(i);
    }
    if (playableCount == 0) {
      zen::Log::Line("Time attack: the level list holds no level template; the match ends");
      GameOver();
      return;
    }
    if (!bStartGame) {
      const int first = std::min(count, 4);
      do {
        levelNum = zen::Random::Range(0, playableInFirstFour > 0 ? first : count);
      } while (!playable(levelNum));
    } else if (playableCount >= 2) {
      // Two filled slots guarantee one that differs from the previous, so this loop can finish; a
      // single one is simply played again.
      const int previous = levelNum;
      do {
        levelNum = zen::Random::Range(0, count);
      } while (levelNum == previous || !playable(levelNum));
    } else if (!playable(levelNum)) {
      for (int i = 0; i < count; ++i)
        if (playable(i)) levelNum = i;
    }
    const int index = levelNum;
    PlaceLevel(levels[index]);
    PlaceBonusTarget(bonusTime);
    StartGame();
    DisableBlackScreen();
  }
  // The clock stands still before the whistle and from a goal until the screen is fully black.
  if (bCanPlay && !bStopTime) currentTime -= zen::Time::DeltaTime();
  if (currentTime <= 0) {
    currentTime = 0;
    GameOver();
  }
  if (Display()) Display()->SetTime(Round(currentTime, 2));
}

// ---------------------------------------------------------------------------------------
// Reports of the ball and scoring

void GameLogic::BallKicked() {
  if (gameType == GameType::Tournament) {
    // Slots count from 1, so the slot to hide is the count before it drops: with 5 balls left slot
    // 5 goes and 4 remain.
    if (Display()) Display()->HideBall(currentBallCount);
    currentBallCount -= 1;
  }
  // Camera travel set-up.
  currentCameraMoveSpeed = cameraMoveSpeed;
  distanceFromCameraToMiddlePoint =
      gate ? glm::distance(gate->transform.Position(), cameraStartPos) : 0.0f;
  bMoveCamera = zen::Random::Value() > 0.35f;
  MoveCamera();
}

void GameLogic::Goal(BallController& scorer) {
  // A goal after its shot has ended (the ball crossed the line during the fade) is too late:
  // the shot was already settled as a miss, and its flags would leak into the next shot.
  if (m_LatestBC.Get() != &scorer || bShotOver) return;
  bGoal = true;
  bStopTime = true;
  if (ShotFeedback::instance) ShotFeedback::instance->Goal(scorer.GetTransform().Position());
  if (gameType == GameType::Tutorial || gameType == GameType::Practice) return;
  // The goal pays the multiplier it was scored at, which grows only afterwards and stops at 5:
  // from 1, six goals in a row bring 1, 2, 3, 4, 5 and 5 points.
  coinsToGive += xpCount;
  if (xpCount >= 2 && !bParticleSound) {
    bParticleSound = true;
    if (zen::Random::Value() > 0.5f) Play(&SoundController::m_Goal);
  }
  AddScore(xpCount);
  if (xpCount <= 4) {
    xpCount += 1;
    Play(&SoundController::m_Multiplier);
    if (Display()) Display()->SetMP(xpCount);
  }
  if (zen::Random::Value() > 0.3f) Play(&SoundController::m_GoalCrowd);
}

void GameLogic::GoalMissed(bool withSound) {
  if (bShotOver) return;  // its shot has ended: a late miss would mark the next shot
  if (gameType != GameType::Tournament && gameType != GameType::TimeAttack) {
    // No groan of the mode's own here; the crowd still reacts to a shot that goes out.
    if (withSound && ShotFeedback::instance) ShotFeedback::instance->Miss();
    return;
  }
  if (!withSound || bMissed) return;
  bMissed = true;
  if (!GameProps::m_GameOver && zen::Random::Value() > 0.3f)
    Play(&SoundController::m_GoalMissedCrowd);
}

void GameLogic::Bonus(const std::string& type) {
  if (gameType == GameType::Tutorial) {
    // Lets RespawnBall leave the last tutorial level, which repeats after a goal as long as the
    // target has not been hit.
    bTutorialBonus = true;
    if (level) {
      for (const char* name : {"Bonus_Ball", "Arrow"})
        if (zen::Transform* child = level->transform.Find(name)) child->Object().SetActive(false);
    }
  }
  if (type == bonuses::Ball) {
    if (bonusBall) bonusBall->SetActive(false);
    // An extra ball never lifts the count above tournamentBallCount; the new count is also the
    // slot to show.
    if (currentBallCount < tournamentBallCount) {
      currentBallCount += 1;
      if (Display()) Display()->ShowBall(currentBallCount);
    }
  } else if (type == bonuses::Time) {
    if (bonusTime) bonusTime->SetActive(false);
    currentTime += 5.0f;
  }
}

void GameLogic::AddScore(int count) {
  score += count;
  if (Display()) Display()->SetScore(score);
}

// Counts down a copy, so currentBallCount keeps its value. Each ball left takes 0.25 s and adds
// 100 points: three balls give 300 in 0.75 s. With none left it goes straight to the closing
// effect.
zen::Sequence GameLogic::AddBonusScore() {
  int i = currentBallCount;
  while (i > 0) {
    GameplayMenuController* display = Display();
    if (display) display->HideBall(i);
    if (p_BonusScore && display && display->ballCounter) {
      const std::string slotName = "Ball_" + std::to_string(i);
      if (zen::Transform* slot = display->ballCounter->transform.Find(slotName)) {
        zen::SceneObject* camera = MainCamera();
        zen::Scene::Active().SpawnAt(*p_BonusScore, EffectPoint(*slot),
                                     camera ? &camera->transform : nullptr);
      }
    }
    co_await zen::Wait(0.25f);
    AddScore(100);
    i -= 1;
  }
  // The count is raised before the delayed call and lowered in it, so RespawnBall can tell that an
  // effect is still due.
  particleSpawnCount += 1;
  Invoke("SpawnTournamentCompleted", particleSpawnDelay);
  co_await zen::Wait(particleSpawnDelay);
  if (GameOverController::instance) GameOverController::instance->ShowMenu();
  co_await zen::Wait(0.3f);
}

void GameLogic::SpawnTournamentCompleted() {
  // Lowered even when there is nothing to spawn; a count left above 0 would keep RespawnBall
  // waiting for ever.
  particleSpawnCount -= 1;
  zen::SceneObject* camera = MainCamera();
  if (!p_TournamentCompleted || !camera) return;
  zen::Transform* point = camera->transform.Find("TournamentCompleted_Point");
  particleInstance = zen::Scene::Active().SpawnAt(
      *p_TournamentCompleted, point ? EffectPoint(*point) : camera->transform.Position(),
      &camera->transform);
}

// High scores are kept per mode and replaced only by a higher one. EndPlaySession comes last,
// since the challenge report above it depends on the session still being active.
void GameLogic::SubmitScore() {
  if (gameType == GameType::TimeAttack) {
    if (score > InventoryController::m_ObsTimeHighScore)
      InventoryController::m_ObsTimeHighScore = static_cast<int>(score);
    if (USController::IsPlaySessionActive() && USController::instance)
      USController::instance->ChallengeUpdate(score);
  } else if (gameType == GameType::Tournament) {
    if (score > InventoryController::m_ObsTourHighScore)
      InventoryController::m_ObsTourHighScore = static_cast<int>(score);
    if (USController::IsPlaySessionActive() && USController::instance)
      USController::instance->ChallengeUpdate(score);
  }
  if (USController::instance) {
    USController::instance->LeaderboardUpdate(score);
    USController::EndPlaySession();
  }
}

// Counts items that are not owned, cost at least 1 and are within the coins: with 100 coins,
// unowned items at 0, 80 and 150 count as one.
void GameLogic::CheckIfCanBuyItems() {
  const int coins = InventoryController::m_ObsCoins;
  int count = 0;
  const PlayerData& data = InventoryController::m_PlayerData;
  for (const auto* list : {&data.m_Balls, &data.m_Stadiums, &data.m_Obstacles})
    for (const Item& item : *list)
      if (item.m_Price >= 1 && item.m_Price <= coins && !item.m_IsPurchased) ++count;
  if (GameOverController::instance) GameOverController::instance->ShowShopButton(count);
}

// ---------------------------------------------------------------------------------------
// Camera travel and fades

void GameLogic::MoveCamera() {
  zen::SceneObject* camera = MainCamera();
  if (!camera || !gate) {
    RespawnBall();
    return;
  }
  zen::Transform& mover = bMoveCamera ? CameraCompanion()->transform : camera->transform;
  const float dt = zen::Time::DeltaTime();
  const float s = currentCameraMoveSpeed;
  const glm::vec3 target = gate->transform.Position();
  glm::vec3 toGate = target - mover.Position();
  const float length = glm::length(toGate);
  const glm::vec3 d = length > 0.0f ? toGate / length : glm::vec3(0.0f);
  mover.SetPosition(mover.Position() + d * dt * s);
  mover.Translate(mover.Up() * dt * s / 2.0f, zen::Space::Self);
  const glm::vec3 m = (target + cameraStartPos) / 4.0f;
  const float dist = glm::distance(m, mover.Position());
  // Speed drops by 1 per second, which bounds the travel and with it the shot: a cameraMoveSpeed
  // of 3 runs for about three seconds at most. The travel ends sooner if the distance to m grows
  // from one step to the next.
  currentCameraMoveSpeed = s - dt;
  if (dist > distanceFromCameraToMiddlePoint || s - dt < 0) {
    RespawnBall();
    return;
  }
  distanceFromCameraToMiddlePoint = dist;
  Invoke("MoveCamera", dt);
}

// Adds 3 x dt of opacity at each step, so black is reached in about a third of a second. Without
// an overlay the alpha counts as 1 and the level is cleared at once.
void GameLogic::ActiveBlackScreen() {
  if (!blackScreen) {
    zen::Log::Line("Match scene: GameLogic has no blackScreen overlay");
  } else {
    zen::SceneObject& overlay = blackScreen->Object();
    if (!overlay.ActiveSelf()) {
      overlay.SetActive(true);
      blackScreen->color = glm::vec4(0.0f);
    }
  }
  const float dt = zen::Time::DeltaTime();
  const float a = (blackScreen ? blackScreen->color.a : 1.0f) + dt * 3.0f;
  if (blackScreen) blackScreen->color.a = a;
  if (a >= 1.0f) {
    bStopTime = false;
    if (level) zen::Scene::Active().Destroy(level.Get());
    // Cleared in the same step, as the mode steps take an empty level for the sign to place the
    // next one.
    level.Reset();
    if (m_LatestShotBC) m_LatestShotBC->DestroyBall();
    CancelInvoke("ActiveBlackScreen");
    return;
  }
  Invoke("ActiveBlackScreen", dt);
}

void GameLogic::DisableBlackScreen() {
  // Takes away the ball of the last kick, not the one PlaceLevel just spawned, which is held in
  // m_LatestBC.
  if (m_LatestShotBC) m_LatestShotBC->DestroyBall();
  // A fade step still queued would otherwise turn the overlay on again.
  CancelInvoke("ActiveBlackScreen");
  if (blackScreen) {
    blackScreen->Object().SetActive(false);
    blackScreen->color = glm::vec4(0.0f);
  }
  if (zen::SceneObject* camera = MainCamera()) {
    camera->transform.SetPosition(cameraStartPos);
    CameraCompanion()->transform.SetPosition(cameraStartPos);
  }
}

// Gives the net cloth the ball's own colliders so that the net can react to it. A ball may have a
// capsule or a sphere, so both kinds are looked up; without a capsule an empty list is passed.
void GameLogic::SetNetCollidders(zen::SceneObject& _Obj) {
  if (!m_NetCloth) {
    zen::Log::Line("Match scene: GameLogic has no net cloth for the ball \"" + _Obj.Name() + "\"");
    return;
  }
  auto* sphere = _Obj.GetComponent<zen::SphereCollider>();
  auto* capsule = _Obj.GetComponent<zen::CapsuleCollider>();
  m_NetCloth->SetSphereColliders({{sphere, nullptr}});
  std::vector<zen::CapsuleCollider*> capsules;
  if (capsule) capsules.push_back(capsule);
  m_NetCloth->SetCapsuleColliders(std::move(capsules));
}

}  // namespace zentoro
