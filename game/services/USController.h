#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/challenges/ChallengeSdk.h"

namespace zen {
class Text;
}

namespace zentoro {

// The social challenge service: grants the rewards it hands out (a ball, a stadium, a
// wall player, coins), starts the match a challenge names, and reports the score of every
// scored match as play-session events. One per process, made by the main menu with its
// reward popup; both survive scene changes.
class USController : public zen::Component {
 public:
  static inline USController* instance = nullptr;

  zen::ObjectRef m_RewardUI;
  zen::ObjectRef m_BallRewardUI;
  zen::ObjectRef m_CoinsRewardUI;
  zen::Ref<zen::Text> m_CoinsTxt;

  static inline const std::string m_BallReward = "RewardBall";
  static inline const std::string m_StadiumReward = "RewardStadium";
  static inline const std::string m_ObstacleReward = "RewardObstacle";
  static inline const std::string m_CoinsReward = "RewardCoins";
  static inline const std::string m_CHTour = "CH_Tournament";
  static inline const std::string m_CHTimeAttack = "CH_TimeAttack";
  static inline const std::string m_CDuelArcade = "Challenge_DuelArcade";
  static inline const std::string m_CDuelRush = "Challenge_DuelRush";

  bool m_IsInitialized = false;
  std::int32_t m_ReceivedChallengeID = 0;

  // The service's play session (nothing happens where it offers none).
  static bool IsPlaySessionActive();
  static void BeginPlaySession();
  static void EndPlaySession();

  void LeaderboardUpdate(int _Score);
  void ChallengeUpdate(int _Score);
  void LoadGame(int _GameType);
  void UnlockItem(const std::string& _Name, const std::string& _ID);

  // The service's events.
  void HandleInitialized(bool success);
  void HandleGameShouldPause();
  void HandleGameShouldResume();
  void HandleRewardClaimed(const zensdk::Metadata& metadata);
  void HandleChallengeStarted(const zensdk::ChallengeStatus& status);
  void HandleChallengeFailedToStart(const std::string& reason);
  void HandleChallengeEnded(const zensdk::ChallengeStatus& status);

  // The reward popup's close control.
  void CloseReward();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "USController"; }
};

}  // namespace zentoro
