/*
 * Covers the event delivery and play sessions of ChallengeSdk and the event log they write to. The
 * fixture points the data folder at a temporary one, so each test reads back only the log it
 * wrote. Events are raised directly, as the service would, and sessions are checked by parsing the
 * log with EventLog::ReadAll.
 */
#include "sdk/challenges/ChallengeSdk.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "sdk/EventLog.h"
#include "support/TempDir.h"

namespace zensdk {
namespace {

class ChallengeService : public ::testing::Test {
 protected:
  void SetUp() override { zen::DataFolder::SetOverride(dir_.Path()); }
  void TearDown() override { ChallengeSdk::Reset(); }
  zentest::TempDir dir_;
};

// Each kind of event waits for its own listener. The challenge is raised before the reward but
// seen after it, because its listener is registered last; within the reward, the metadata pairs
// keep their order.
TEST_F(ChallengeService, EventsRaisedBeforeTheGameListensWaitForItInOrder) {
  ChallengeSdk::Initialize();
  ChallengeSdk::RaiseChallengeStarted({{{"mode", "2"}}, {}});
  ChallengeSdk::RaiseRewardClaimed({{"RewardCoins", "5"}, {"RewardBall", "1,3"}});
  std::vector<std::string> seen;
  ChallengeSdk::OnInitialized([&](bool ok) { seen.push_back(ok ? "init:ok" : "init:failed"); });
  ChallengeSdk::OnRewardClaimed([&](const Metadata& m) {
    for (const auto& [k, v] : m) seen.push_back(k + "=" + v);
  });
  ChallengeSdk::OnChallengeStarted(
      [&](const ChallengeStatus& s) { seen.push_back("challenge:" + s.metadata[0].second); });
  EXPECT_EQ(seen, (std::vector<std::string>{"init:ok", "RewardCoins=5", "RewardBall=1,3",
                                            "challenge:2"}));
  ChallengeSdk::RaiseChallengeStarted({{{"mode", "3"}}, {}});
  EXPECT_EQ(seen.back(), "challenge:3") << "once subscribed, events come at once";
}

TEST_F(ChallengeService, PlaySessionsAndTheirEventsGoToTheEventLog) {
  ChallengeSdk::BeginPlaySession();
  EXPECT_TRUE(ChallengeSdk::IsPlaySessionActive());
  ChallengeSdk::SendPlaySessionEvent("CH_Tournament", 12.0, {});
  ChallengeSdk::EndPlaySession();
  EXPECT_FALSE(ChallengeSdk::IsPlaySessionActive());
  auto events = EventLog::ReadAll();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "begin_play_session");
  EXPECT_EQ(events[1]["event"], "play_session_event");
  // ordered_json compares the order of keys too, so key, value, tags is part of what is checked.
  // No tags must give an empty array, not null.
  EXPECT_EQ(events[1]["data"], (nlohmann::ordered_json{{"key", "CH_Tournament"},
                                                       {"value", 12.0},
                                                       {"tags", nlohmann::ordered_json::array()}}));
  EXPECT_EQ(events[2]["event"], "end_play_session");
}

TEST_F(ChallengeService, WhereNoSessionsAreOfferedTheSessionCallsDoNothing) {
  ChallengeSdk::SetPlaySessionsOffered(false);
  ChallengeSdk::BeginPlaySession();
  EXPECT_FALSE(ChallengeSdk::IsPlaySessionActive());
  // Sent without an active session; the empty log below shows that none of the three calls left a
  // line.
  ChallengeSdk::SendPlaySessionEvent("CH_Tournament", 1.0, {});
  ChallengeSdk::EndPlaySession();
  EXPECT_TRUE(EventLog::ReadAll().empty());
}

TEST_F(ChallengeService, TheEventLogKeepsOneJsonObjectALineEvenForBadText) {
  // The byte 0xFF never occurs in valid UTF-8, and nlohmann-json throws on such text by default
  // when writing it out. The space after \xff ends the escape; without it the b would be read as
  // another hex digit.
  EventLog::Append("analytics", "Promo", {{"Offer", std::string("bad \xff byte")}});
  EventLog::Append("analytics", "Promo", {{"Play", "Goal Rush"}});
  const std::string text = dir_.Read("events.jsonl");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  auto events = EventLog::ReadAll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["data"]["Play"], "Goal Rush");
}

}  // namespace
}  // namespace zensdk
