#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/ObscuredInt.h"
#include "engine/scene/Template.h"
#include "game/match/GameType.h"

namespace zen {
class Image;
class Cloth;
}  // namespace zen

namespace zentoro {

class BallController;

// The match controller of a match scene: it places one level after another, spawns a fresh
// ball for every shot, takes the ball's reports (kick, goal, miss, bonus), runs the camera
// travel after a kick and the fade between levels, and ends the match.
class GameLogic : public zen::Component {
 public:
  static inline GameLogic* instance = nullptr;

  GameType gameType = GameType::Tutorial;
  zen::TemplateRef ball;
  zen::Ref<zen::Image> blackScreen;
  zen::TemplateRef p_TournamentCompleted;
  zen::TemplateRef p_BonusScore;
  // Level templates per mode; an empty entry (null) is an empty slot.
  std::vector<zen::TemplateRef> levels;
  std::vector<zen::TemplateRef> practiceLevels;
  std::vector<zen::TemplateRef> tutorialLevels;
  float cameraMoveSpeed = 1.0f;
  float timeForTimeAttackMode = 60.0f;
  zen::ObscuredInt tournamentBallCount{5};
  zen::ObscuredInt coinsToGive{0};
  zen::ObjectRef m_ObstaclesParent;
  using ObstacleSet = std::vector<zen::ObjectRef>;
  ObstacleSet m_DefaultObstacle;
  ObstacleSet m_AlienObstacle;
  ObstacleSet m_BodyBuilder;
  ObstacleSet m_KovanObstacle;
  ObstacleSet m_DiscoObstacles;
  ObstacleSet m_DevilObstacles;
  ObstacleSet m_SuitGuyObstacles;
  ObstacleSet m_BikiniGirlObstacles;
  std::vector<ObstacleSet> m_AllObstacles;
  zen::ObjectRef footballGate;
  zen::ObjectRef level;
  zen::ObjectRef gate;
  zen::ObjectRef bonusBall;
  zen::ObjectRef bonusTime;
  zen::ObjectRef particleInstance;
  glm::vec3 cameraStartPos{0.0f};
  float currentCameraMoveSpeed = 0.0f;
  float distanceFromCameraToMiddlePoint = 0.0f;
  float currentTime = 0.0f;
  float particleSpawnDelay = 0.3f;
  zen::ObscuredInt levelNum{0};
  zen::ObscuredInt currentBallCount{0};
  zen::ObscuredInt score{0};
  zen::Ref<BallController> m_LatestBC;
  zen::Ref<BallController> m_LatestShotBC;
  int xpCount = 1;
  int particleSpawnCount = 0;
  bool bGoal = false;
  bool bMissed = false;
  bool bStartGame = false;
  bool bGameStarted = false;
  bool bCanPlay = false;
  bool bParticleSound = false;
  bool bStopTime = false;
  bool bTutorialBonus = false;
  bool bMoveCamera = false;
  // The current shot has ended (its respawn ran) and no fresh ball is placed yet: reports of
  // its ball still flying through the fade count for nothing.
  bool bShotOver = false;
  zen::Ref<zen::Cloth> m_NetCloth;

  // Engine moments.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shot cycle.
  void SpawnBall();
  void StartGame();
  void RespawnBall();
  void GameOver();
  void ShowGameOver();
  void Revive();
  void LoadMenu(float delay);
  void RestartLevel(float delay);
  zen::Sequence LoadLevel(std::string levelName, float delay);
  void SetNetCollidders(zen::SceneObject& _Obj);
  void AddDefaultObstalces();
  int Score() const { return score; }
  static float Round(float value, int digits);

  // Mode rules, run every frame by Update.
  void UpdateTutorial();
  void UpdatePractice();
  void UpdateTournament();
  void UpdateTimeAttack();
  void PlayTutorialAnim(const std::string& animName);

  // The ball's reports and scoring.
  void BallKicked();
  void Goal(BallController& ball);
  void GoalMissed(bool withSound);
  void Bonus(const std::string& type);
  void AddScore(int count);
  zen::Sequence AddBonusScore();
  void SpawnTournamentCompleted();
  void SubmitScore();
  void CheckIfCanBuyItems();

  // Camera travel and fades.
  void MoveCamera();
  void ActiveBlackScreen();
  void DisableBlackScreen();

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "GameLogic"; }

 private:
  // Places a copy of `levelTemplate` and the camera and ball on its posts (common steps).
  void PlaceLevel(const zen::TemplateRef& levelTemplate);
  // The level's named child, or null with one log line naming what is missing.
  zen::SceneObject* LevelChild(std::string_view name) const;
  // The scene object by name, or null with one log line.
  zen::SceneObject* SceneObjectNamed(std::string_view name) const;
  void PlaceBonusTarget(const zen::ObjectRef& target);
  void LoadMainMenuNow();
};

}  // namespace zentoro
