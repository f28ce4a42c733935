/*
 * Connects the challenge service's callbacks to the game: claimed rewards change the inventory and
 * open the reward popup, a started challenge picks a mode and loads its scene, and scores go out
 * as play-session events. Start registers the handlers and OnDestroy clears them, so they last
 * only as long as the controller that `instance` points at. The handlers share
 * InventoryController's static data, the mode and challenge flag in GameProps, and
 * m_ReceivedChallengeID, which ChallengeUpdate reads later to name its event. Scores are dropped
 * until the service has reported a successful start.
 */
#include "game/services/USController.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopProdType.h"
#include "game/effects/SoundController.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "game/services/ServiceValues.h"

namespace zentoro {

namespace {

std::string TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

// A set instance pointer is not enough: the menu's object may already be removed or waiting for
// removal when a reward arrives.
bool LiveMenu() {
  MenuController* menu = MenuController::instance;
  return menu && !menu->Object().IsRemoved() && !menu->Object().IsPendingRemoval();
}

// Points into the player data itself, so a change through the result changes the inventory and not
// a copy. Null for a value outside the three types; UnlockItem dereferences without a test because
// it passes only Stadium and Obstacle.
std::vector<Item>* ListOf(ShopProdType type) {
  switch (type) {
    case ShopProdType::Ball:
      return &InventoryController::m_PlayerData.m_Balls;
    case ShopProdType::Obstacle:
      return &InventoryController::m_PlayerData.m_Obstacles;
    case ShopProdType::Stadium:
      return &InventoryController::m_PlayerData.m_Stadiums;
  }
  return nullptr;
}

}  // namespace

bool USController::IsPlaySessionActive() {
  return zensdk::ChallengeSdk::IsPlaySessionActive();
}
void USController::BeginPlaySession() {
  zensdk::ChallengeSdk::BeginPlaySession();
}
void USController::EndPlaySession() {
  zensdk::ChallengeSdk::EndPlaySession();
}

void USController::Awake() {
  zensdk::ChallengeSdk::Initialize();
}

void USController::Start() {
  // LoadGame changes the scene from inside this controller's own handlers, so the object has to
  // outlive the scene it was made in.
  Object().SetSurvivesSceneChange(true);
  instance = this;
  zensdk::ChallengeSdk::OnInitialized([this](bool success) { HandleInitialized(success); });
  zensdk::ChallengeSdk::OnGameShouldPause([this] { HandleGameShouldPause(); });
  zensdk::ChallengeSdk::OnGameShouldResume([this] { HandleGameShouldResume(); });
  zensdk::ChallengeSdk::OnRewardClaimed(
      [this](const zensdk::Metadata& metadata) { HandleRewardClaimed(metadata); });
  zensdk::ChallengeSdk::OnChallengeStarted(
      [this](const zensdk::ChallengeStatus& status) { HandleChallengeStarted(status); });
  zensdk::ChallengeSdk::OnChallengeFailedToStart(
      [this](const std::string& reason) { HandleChallengeFailedToStart(reason); });
  zensdk::ChallengeSdk::OnChallengeEnded(
      [this](const zensdk::ChallengeStatus& status) { HandleChallengeEnded(status); });
}

void USController::OnDestroy() {
  // When another controller has taken over as instance, the registered handlers are that one's,
  // and clearing them here would cut it off from the service.
  if (instance != this) return;
  instance = nullptr;
  // The handlers point at this controller: nothing may reach it once it is gone.
  zensdk::ChallengeSdk::OnInitialized(nullptr);
  zensdk::ChallengeSdk::OnGameShouldPause(nullptr);
  zensdk::ChallengeSdk::OnGameShouldResume(nullptr);
  zensdk::ChallengeSdk::OnRewardClaimed(nullptr);
  zensdk::ChallengeSdk::OnChallengeStarted(nullptr);
  zensdk::ChallengeSdk::OnChallengeFailedToStart(nullptr);
  zensdk::ChallengeSdk::OnChallengeEnded(nullptr);
}

void USController::HandleInitialized(bool success) {
  // Both score methods test this flag. After a failed start it stays false and their scores are
  // dropped, not queued.
  m_IsInitialized = success;
  zen::Log::Line("Social challenges initialized: " + TrueOrFalse(success));
}

void USController::HandleGameShouldPause() {
  zen::Log::Line("Game will pause");
}

void USController::HandleGameShouldResume() {
  zen::Log::Line("Game will resume");
}

// Each metadata pair is a reward of its own. A refusal returns from UnlockItem only, so the pairs
// after it are still tried.
void USController::HandleRewardClaimed(const zensdk::Metadata& metadata) {
  for (const auto& [key, value] : metadata) {
    zen::Log::Line("Got reward, key " + key + " value " + value);
    UnlockItem(key, value);
  }
  zen::Log::Line("Rewards has been added");
}

// _Name selects the kind of reward and with it the meaning of _ID: a range of balls to draw from,
// the index of a stadium or obstacle, or an amount of coins. Each branch makes all its checks
// before its first write, so a refused reward leaves inventory and popup as they were.
void USController::UnlockItem(const std::string& _Name, const std::string& _ID) {
  auto refuse = [&](const std::string& why) {
    zen::Log::Line("Reward " + _Name + " \"" + _ID + "\" not granted: " + why);
  };
  if (_Name == m_BallReward) {
    auto range = ServiceValues::ParseRange(_ID);
    if (!range) return refuse("not two whole numbers a,b");
    std::vector<Item>& balls = InventoryController::m_PlayerData.m_Balls;
    auto [a, b] = *range;
    if (b <= a) return refuse("the range is empty");
    // The checks treat b as exclusive, so it may equal the list size. With 10 balls "7,10" passes,
    // while "7,11" is outside the list and "5,5" is empty.
    if (a < 0 || b > static_cast<int>(balls.size())) return refuse("outside the ball list");
    const int current = InventoryController::GetCurrentItem(ShopProdType::Ball);
    // Unequip before equipping: the draw may land on the ball in use, and the reverse order would
    // leave it unequipped. A negative index means there is nothing to unequip.
    if (current >= 0) balls[current].m_IsEquiped = false;
    const int r = zen::Random::Range(a, b);
    balls[r].m_IsPurchased = true;
    balls[r].m_IsEquiped = true;
    // Balls and coins share one popup, so the other kind's part is hidden first. If one claim
    // brings both, the popup ends up showing the one handled last.
    SetActive(m_CoinsRewardUI, false);
    SetActive(m_RewardUI, true);
    SetActive(m_BallRewardUI, true);
    InventoryController::Save();
  } else if (_Name == m_StadiumReward || _Name == m_ObstacleReward) {
    auto index = ServiceValues::ParseInt(_ID);
    if (!index) return refuse("not a whole number");
    std::vector<Item>& list =
        *ListOf(_Name == m_StadiumReward ? ShopProdType::Stadium : ShopProdType::Obstacle);
    if (*index < 0 || *index >= static_cast<int>(list.size()))
      return refuse("outside the item list");
    // The item is only marked as purchased; the equipped choice and the popup stay as they are.
    list[*index].m_IsPurchased = true;
    InventoryController::Save();
  } else if (_Name == m_CoinsReward) {
    auto coins = ServiceValues::ParseInt(_ID);
    if (!coins) return refuse("not a whole number");
    // Added in 64 bits so that an overflow can be seen before the value is stored: 2147483600 +
    // 100 gives 2147483700, above the 32-bit limit of 2147483647, and is refused.
    const long long sum = static_cast<long long>(InventoryController::m_ObsCoins) + *coins;
    if (sum > std::numeric_limits<std::int32_t>::max() ||
        sum < std::numeric_limits<std::int32_t>::min())
      return refuse("the balance would overflow");
    InventoryController::m_ObsCoins = static_cast<std::int32_t>(sum);
    SetActive(m_BallRewardUI, false);
    SetActive(m_RewardUI, true);
    SetActive(m_CoinsRewardUI, true);
    if (m_CoinsTxt) m_CoinsTxt->SetText(_ID);
    // Only a live menu has a coin display to refresh; the balance itself is already updated.
    if (LiveMenu()) MenuController::instance->UpdateCoins();
    InventoryController::Save();
  } else {
    InventoryController::Save();
  }
}

void USController::CloseReward() {
  SetActive(m_RewardUI, false);
}

void USController::HandleChallengeStarted(const zensdk::ChallengeStatus& status) {
  // Every mode is read first: a challenge that names no playable mode changes nothing.
  std::vector<int> modes;
  for (const auto& [key, value] : status.metadata) {
    // Only the value matters, the key is just logged. Values such as "hi" or "-1" are skipped
    // without stopping the loop.
    auto t = ServiceValues::ParseInt(value);
    if (!t || *t < 0 || *t > static_cast<int>(GameType::TimeAttack)) {
      zen::Log::Line("Challenge \"" + key + "\" = \"" + value + "\" ignored: not a mode number");
      continue;
    }
    modes.push_back(*t);
  }
  if (modes.empty()) return;
  GameProps::m_IsChallengeMatch = true;
  // With several modes each one is loaded in metadata order, and the last leaves its number in
  // m_ReceivedChallengeID and GameProps::m_GameType.
  for (int t : modes) {
    m_ReceivedChallengeID = t;
    LoadGame(t);
  }
}

// The number is cast unchecked, so callers must pass a valid mode, as HandleChallengeStarted does
// after its range test. Mode 0 loads scene 0; any other mode loads the scene of the equipped
// stadium, one past its index: stadium 2 is scene 3.
void USController::LoadGame(int _GameType) {
  GameProps::m_GameType = static_cast<GameType>(_GameType);
  const int s = InventoryController::GetCurrentItem(ShopProdType::Stadium);
  if (SoundController::instance) SoundController::instance->StopMenuSound();
  zen::Current<zen::SceneManager>::Get().LoadScene(_GameType != 0 ? s + 1 : 0);
}

void USController::HandleChallengeFailedToStart(const std::string& reason) {
  // An empty reason changes nothing: the scene and the challenge flag stay. Otherwise the flag is
  // cleared and mode 0 is loaded.
  if (reason.empty()) return;
  zen::Log::Line("Something went wrong, reason: " + reason);
  GameProps::m_IsChallengeMatch = false;
  LoadGame(0);
}

void USController::HandleChallengeEnded(const zensdk::ChallengeStatus& status) {
  for (const auto& opponent : status.opponents) {
    // Logs the first opponent that has a best try and stops there. The challenge flag is cleared
    // even when no opponent has one.
    if (!opponent.bestTry) continue;
    zen::Log::Line("Challenge ended! Oppnent score " +
                   ServiceValues::NumberText(opponent.bestTry->score));
    break;
  }
  GameProps::m_IsChallengeMatch = false;
}

// The event name follows the current mode: Tournament has its own, any other mode is sent as
// m_CHTimeAttack.
void USController::LeaderboardUpdate(int _Score) {
  if (!m_IsInitialized) return;
  zensdk::ChallengeSdk::SendPlaySessionEvent(
      GameProps::m_GameType == GameType::Tournament ? m_CHTour : m_CHTimeAttack,
      static_cast<double>(_Score), {});
}

// The event name follows the last received challenge, not GameProps::m_GameType: 2 sends
// m_CDuelArcade, any other number, the initial 0 included, sends m_CDuelRush.
void USController::ChallengeUpdate(int _Score) {
  if (!m_IsInitialized) return;
  zensdk::ChallengeSdk::SendPlaySessionEvent(
      m_ReceivedChallengeID == 2 ? m_CDuelArcade : m_CDuelRush, static_cast<double>(_Score), {});
}

std::span<const zen::Component::NamedMethod> USController::NamedMethods() const {
  // Static because the returned span only points at the table, which must outlive the call.
  static const NamedMethod table[] = {
      zen::Method<USController, &USController::CloseReward>("CloseReward"),
  };
  return table;
}

}  // namespace zentoro
