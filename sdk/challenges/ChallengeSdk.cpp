/*
 * Keeps one process-wide set of event channels and play-session flags behind the static calls of
 * the service. A raised event is packed into a closure that owns its data; the channel runs it at
 * once if a handler is set, or queues it until one subscribes. Delivery is synchronous, inside the
 * raising or the subscribing call. Play-session calls bypass the channels: they touch the flags
 * and the event log only.
 */
#include "sdk/challenges/ChallengeSdk.h"

#include <deque>

#include "sdk/EventLog.h"

namespace zensdk {

namespace {

constexpr const char* kChallengeSource = "challenges";

// Starts from an explicit object so that empty metadata is written as {} rather than null. The
// ordered type keeps the service's order, and a repeated key keeps its first place but takes the
// last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
nlohmann::ordered_json MetadataJson(const Metadata& metadata) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : metadata) j[key] = value;
  return j;
}

// One kind of event: its handler and what waits for it.
template <class... Args>
struct Channel {
  std::function<void(Args...)> handler;
  // Each entry is a call waiting for its handler, oldest first, with the event's arguments already
  // captured inside it.
  std::deque<std::function<void(const std::function<void(Args...)>&)>> pending;

  // Replaces the previous handler, so a channel has one listener at a time, then hands it the
  // backlog in the order raised. An empty handler unsubscribes and leaves the backlog queued for
  // the next one.
  void Subscribe(std::function<void(Args...)> h) {
    handler = std::move(h);
    // The member is tested anew on each pass, so a handler that unsubscribes while it runs stops
    // the drain and the remaining events stay queued.
    while (handler && !pending.empty()) {
      auto deliver = std::move(pending.front());
      // The event leaves the queue before it is delivered; otherwise a handler that subscribes
      // anew would start a nested drain and receive the same event again.
      pending.pop_front();
      auto copy = handler;  // a handler may subscribe anew while it runs
      deliver(copy);
    }
  }
  void Raise(std::function<void(const std::function<void(Args...)>&)> deliver) {
    if (handler) {
      // Calling through a copy keeps the running callable alive if it replaces the member or
      // resets the service.
      auto copy = handler;
      deliver(copy);
    } else {
      pending.push_back(std::move(deliver));
    }
  }
};

struct ChallengeState {
  Channel<bool> initialized;
  Channel<> pause, resume;
  Channel<const Metadata&> reward;
  Channel<const ChallengeStatus&> started, ended;
  Channel<const std::string&> failed;
  bool initializeSucceeds = true;
  bool sessionsOffered = true;
  bool sessionActive = false;
};

ChallengeState& Challenges() {
  static ChallengeState state;
  return state;
}

}  // namespace

void ChallengeSdk::Initialize() {
  // The result is fixed here and captured by value, so a later SetInitializeResult does not alter
  // an event that is still waiting.
  bool success = Challenges().initializeSucceeds;
  EventLog::Append(kChallengeSource, "initialize", {{"success", success}});
  Challenges().initialized.Raise([success](const std::function<void(bool)>& h) { h(success); });
}

void ChallengeSdk::OnInitialized(std::function<void(bool)> handler) {
  Challenges().initialized.Subscribe(std::move(handler));
}
void ChallengeSdk::OnGameShouldPause(std::function<void()> handler) {
  Challenges().pause.Subscribe(std::move(handler));
}
void ChallengeSdk::OnGameShouldResume(std::function<void()> handler) {
  Challenges().resume.Subscribe(std::move(handler));
}
void ChallengeSdk::OnRewardClaimed(std::function<void(const Metadata&)> handler) {
  Challenges().reward.Subscribe(std::move(handler));
}
void ChallengeSdk::OnChallengeStarted(std::function<void(const ChallengeStatus&)> handler) {
  Challenges().started.Subscribe(std::move(handler));
}
void ChallengeSdk::OnChallengeFailedToStart(std::function<void(const std::string&)> handler) {
  Challenges().failed.Subscribe(std::move(handler));
}
void ChallengeSdk::OnChallengeEnded(std::function<void(const ChallengeStatus&)> handler) {
  Challenges().ended.Subscribe(std::move(handler));
}

bool ChallengeSdk::IsPlaySessionActive() {
  // Withdrawing the offer hides a running session without ending it: the flag stays set, and the
  // session counts as active again once sessions are offered.
  return Challenges().sessionsOffered && Challenges().sessionActive;
}

void ChallengeSdk::BeginPlaySession() {
  if (!Challenges().sessionsOffered) return;
  Challenges().sessionActive = true;
  EventLog::Append(kChallengeSource, "begin_play_session");
}

void ChallengeSdk::EndPlaySession() {
  if (!Challenges().sessionsOffered) return;
  Challenges().sessionActive = false;
  EventLog::Append(kChallengeSource, "end_play_session");
}

void ChallengeSdk::SendPlaySessionEvent(const std::string& key, double value,
                                        const std::vector<std::string>& tags) {
  if (!Challenges().sessionsOffered) return;
  EventLog::Append(kChallengeSource, "play_session_event",
                   {{"key", key}, {"value", value}, {"tags", tags}});
}

void ChallengeSdk::RaiseChallengeStarted(ChallengeStatus status) {
  // Logged before the raise because the status is moved into the closure below, and so that the
  // entry exists even while no handler listens.
  EventLog::Append(kChallengeSource, "challenge_started",
                   {{"metadata", MetadataJson(status.metadata)}});
  Challenges().started.Raise(
      [status = std::move(status)](const std::function<void(const ChallengeStatus&)>& h) {
        // The handler gets a reference into the closure, which is destroyed after delivery, so it
        // must copy whatever it wants to keep.
        h(status);
      });
}

void ChallengeSdk::RaiseChallengeFailedToStart(std::string reason) {
  EventLog::Append(kChallengeSource, "challenge_failed_to_start", {{"reason", reason}});
  Challenges().failed.Raise([reason = std::move(reason)](
                                const std::function<void(const std::string&)>& h) { h(reason); });
}

void ChallengeSdk::RaiseChallengeEnded(ChallengeStatus status) {
  EventLog::Append(kChallengeSource, "challenge_ended");
  Challenges().ended.Raise(
      [status = std::move(status)](const std::function<void(const ChallengeStatus&)>& h) {
        h(status);
      });
}

void ChallengeSdk::RaiseRewardClaimed(Metadata metadata) {
  EventLog::Append(kChallengeSource, "reward_claimed", {{"metadata", MetadataJson(metadata)}});
  Challenges().reward.Raise([metadata = std::move(metadata)](
                                const std::function<void(const Metadata&)>& h) { h(metadata); });
}

void ChallengeSdk::RaiseGameShouldPause() {
  Challenges().pause.Raise([](const std::function<void()>& h) { h(); });
}

void ChallengeSdk::RaiseGameShouldResume() {
  Challenges().resume.Raise([](const std::function<void()>& h) { h(); });
}

void ChallengeSdk::SetInitializeResult(bool success) {
  Challenges().initializeSucceeds = success;
}

void ChallengeSdk::SetPlaySessionsOffered(bool offered) {
  Challenges().sessionsOffered = offered;
}

void ChallengeSdk::Reset() {
  // Also restores the defaults: initialising succeeds and sessions are offered.
  Challenges() = ChallengeState{};
}

}  // namespace zensdk
