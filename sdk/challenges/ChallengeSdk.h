#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zensdk {

// Key-value metadata of a reward or a challenge, in the order the service sent it.
using Metadata = std::vector<std::pair<std::string, std::string>>;

struct BestTry {
  double score = 0.0;
};

struct Opponent {
  std::string name;
  std::optional<BestTry> bestTry;
};

struct ChallengeStatus {
  Metadata metadata;
  std::vector<Opponent> opponents;
};

// The social challenge service as the game calls it: initialise, subscribe to its events,
// run play sessions and send their events. The local service writes what it is told to
// the event log, and its challenges and rewards are raised from the command line, a
// script or a test. An event raised before its handler is subscribed waits for it, as the
// service would hold a challenge until the game listens.
class ChallengeSdk {
 public:
  static void Initialize();

  static void OnInitialized(std::function<void(bool success)> handler);
  static void OnGameShouldPause(std::function<void()> handler);
  static void OnGameShouldResume(std::function<void()> handler);
  static void OnRewardClaimed(std::function<void(const Metadata&)> handler);
  static void OnChallengeStarted(std::function<void(const ChallengeStatus&)> handler);
  static void OnChallengeFailedToStart(std::function<void(const std::string& reason)> handler);
  static void OnChallengeEnded(std::function<void(const ChallengeStatus&)> handler);

  // Play sessions. Where none are offered the test gives false and the rest do nothing.
  static bool IsPlaySessionActive();
  static void BeginPlaySession();
  static void EndPlaySession();
  static void SendPlaySessionEvent(const std::string& key, double value,
                                   const std::vector<std::string>& tags);

  // What the service raises (command line, scripts, tests).
  static void RaiseChallengeStarted(ChallengeStatus status);
  static void RaiseChallengeFailedToStart(std::string reason);
  static void RaiseChallengeEnded(ChallengeStatus status);
  static void RaiseRewardClaimed(Metadata metadata);
  static void RaiseGameShouldPause();
  static void RaiseGameShouldResume();

  // How the service behaves (tests): whether initialising succeeds, whether this device
  // offers play sessions.
  static void SetInitializeResult(bool success);
  static void SetPlaySessionsOffered(bool offered);
  // Nothing subscribed, nothing pending, no session (tests).
  static void Reset();
};

}  // namespace zensdk
