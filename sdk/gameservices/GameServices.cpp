/*
 * Forwards the game's achievement, leaderboard and sign-in calls to a replaceable source held in
 * one process-wide state. Calls reach the source only after InitializeInstance and then Activate,
 * in that order, and only while a source is set. Until then requests with a callback report false
 * at once, and the others do nothing or return an empty result.
 */
#include "sdk/gameservices/GameServices.h"

#include "engine/core/Log.h"

namespace zensdk {

namespace {

// Owns the source; initialized and active are separate flags because initialising alone does not
// open the gate that Ready checks.
struct ServicesState {
  std::unique_ptr<GameServicesSource> source;
  bool initialized = false;
  bool active = false;
  bool debugLog = false;
};

ServicesState& Services() {
  static ServicesState state;
  return state;
}

// The source, once the client is the active platform; else null.
GameServicesSource* Ready() {
  return Services().active ? Services().source.get() : nullptr;
}

void Debug(const std::string& text) {
  if (Services().debugLog) zen::Log::Line("[Play Games] " + text);
}

}  // namespace

// The configuration is not read; the call only records that activation may follow.
void GameServices::InitializeInstance(const GamesClientConfiguration&) {
  Services().initialized = true;
  Debug("client initialised");
}

void GameServices::SetDebugLogEnabled(bool enabled) {
  Services().debugLog = enabled;
}

bool GameServices::DebugLogEnabled() {
  return Services().debugLog;
}

void GameServices::Activate() {
  // Copies the flag instead of setting true, so an early call leaves the client inactive and
  // Activate has to be called again after initialising.
  Services().active = Services().initialized;
  Debug(Services().active ? "activated as the social platform"
                          : "activate before initialise: ignored");
}

bool GameServices::Active() {
  // Says nothing about the source: this can be true while none is set and requests still fail.
  return Services().active;
}

void GameServices::AuthenticateLocalUser(std::function<void(bool)> done) {
  if (GameServicesSource* source = Ready()) {
    Debug("authenticating the local user");
    source->Authenticate(std::move(done));
  } else if (done) {
    done(false);
  }
}

bool GameServices::LocalUserAuthenticated() {
  GameServicesSource* source = Ready();
  return source && source->Authenticated();
}

void GameServices::ShowAchievementsUI() {
  if (GameServicesSource* source = Ready()) source->ShowAchievements();
}

void GameServices::ShowLeaderboardUI() {
  if (GameServicesSource* source = Ready()) source->ShowLeaderboards();
}

void GameServices::ReportProgress(const std::string& id, double progress,
                                  std::function<void(bool)> done) {
  if (GameServicesSource* source = Ready())
    source->ReportProgress(id, progress, std::move(done));
  else if (done)
    done(false);
}

void GameServices::IncrementAchievement(const std::string& id, int steps,
                                        std::function<void(bool)> done) {
  if (GameServicesSource* source = Ready())
    source->IncrementAchievement(id, steps, std::move(done));
  else if (done)
    done(false);
}

void GameServices::ReportScore(long score, const std::string& board,
                               std::function<void(bool)> done) {
  if (GameServicesSource* source = Ready())
    source->ReportScore(score, board, std::move(done));
  else if (done)
    done(false);
}

std::vector<AchievementDescription> GameServices::LoadAchievementDescriptions() {
  GameServicesSource* source = Ready();
  return source ? source->Achievements() : std::vector<AchievementDescription>{};
}

void GameServices::SetSource(std::unique_ptr<GameServicesSource> source) {
  // Destroys the previous source, so pointers obtained earlier from Source() become invalid. The
  // flags are untouched, so an active client uses the new source from its next call.
  Services().source = std::move(source);
}

GameServicesSource* GameServices::Source() {
  // Bypasses the activation check, so the source can be reached before the client is active.
  return Services().source.get();
}

void GameServices::Reset() {
  // Destroys the source along with the flags; a source must be set and the client initialised and
  // activated again before requests get through.
  Services() = ServicesState{};
}

}  // namespace zensdk
