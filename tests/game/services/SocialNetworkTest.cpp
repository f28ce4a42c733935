/*
 * Checks the address validator alone, then the social network's controller through start, pause,
 * share and login. Tests set the SDK's outcome first, then spawn the controller or call it, and
 * read the result from the log, the event log and the recorded browser calls. The SDK's switches,
 * the store link and the time scale are process-wide, so the fixture restores them after each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "content/services/ServiceTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/match/GameProps.h"
#include "game/services/FBController.h"
#include "game/services/ShareLink.h"
#include "sdk/EventLog.h"
#include "sdk/social/SocialNetwork.h"
#include "support/FrameDriver.h"
#include "support/RecordingUrlOpener.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

TEST(ShareLink, TakesOnlyWellFormedAbsoluteAddresses) {
  struct Case {
    const char* link;
    bool ok;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.zentoro.freekick", true},
      {"http://example.org", true},
      {"market://details?id=com.zentoro", true},
      {"mailto:team@example.org", true},
      {"https://example.org/a%20b", true},
      {"", false},
      {"play.google.com/store", false},
      {"/store/apps", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.org", false},
      {"https://example.org/%zz", false},
      {"1http://example.org", false},
      {"https:", false},
      {"https://example.org/\"x\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareLink::IsAbsoluteAddress(c.link), c.ok) << c.link;
}

// The social network's controller as the menu makes it, with the system browser played by
// a script that notes what it was asked to open.
class SocialNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::Clear();
    zen::DataFolder::SetOverride(dir_.Path());
    // Saved before it is overwritten, so TearDown can put the game's own link back.
    storeLink_ = GameProps::m_StoreGamesLink_Android;
    GameProps::m_StoreGamesLink_Android = "https://play.google.com/store/apps/details?id=com.z";
  }
  void TearDown() override {
    GameProps::m_StoreGamesLink_Android = storeLink_;
    zensdk::SocialNetwork::Reset();
    // One test sets the scale to 0; without this, a failure halfway would leave time stopped for
    // later tests.
    zen::Time::SetTimeScale(1.0f);
  }
  // Kept out of SetUp because a test may have to choose the outcome of the SDK's start first. The
  // one frame lets the spawned controller do its start-up work.
  void MakeController() {
    zen::Scene::Active().Spawn(*ServiceTemplates::Facebook());
    driver_.Frames(1);
  }
  // Matches on source as well as event name, so events of the same name from elsewhere are not
  // counted.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : zensdk::EventLog::ReadAll())
      if (e["source"] == "social" && e["event"] == name) out.push_back(e["data"]);
    return out;
  }

  zentest::TempDir dir_;
  zentest::RecordingUrlOpener browser_;
  std::string storeLink_;
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
};

TEST_F(SocialNetwork, StartingReportsTheActivationAndTheStartEventOnce) {
  MakeController();
  // The log line joins labels and values without spaces: started is True, logged in is False.
  EXPECT_TRUE(zen::Log::Contains("Facebook InitTrue Facebook IsloggedinFalse"));
  EXPECT_EQ(Events("activate_app").size(), 1u);
  auto events = Events("app_event");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "fb_mobile_tutorial_completion");
  EXPECT_TRUE(events[0]["value"].is_null());
  // ordered_json compares members in order, so the order of the parameters is checked along with
  // their values. fb_success is the text "1", not a number.
  EXPECT_EQ(events[0]["parameters"], (nlohmann::ordered_json{{"fb_content_id", "game_started"},
                                                             {"fb_description", "game initialized"},
                                                             {"fb_success", "1"}}));
}

TEST_F(SocialNetwork, AFailedStartReportsNothingUntilTheAppComesBackAndItSucceeds) {
  // Must come before the controller is made, since the start is attempted during its first frame.
  zensdk::SocialNetwork::SetInitSucceeds(false);
  MakeController();
  EXPECT_TRUE(zen::Log::Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_TRUE(Events("activate_app").empty());
  EXPECT_TRUE(Events("app_event").empty());
  engine_.SetApplicationPaused(true);
  EXPECT_TRUE(Events("activate_app").empty()) << "nothing on the way into the background";
  // Switched while the app is still paused, so the return to the foreground is what tries again
  // and reports the first activation.
  zensdk::SocialNetwork::SetInitSucceeds(true);
  engine_.SetApplicationPaused(false);
  EXPECT_EQ(Events("activate_app").size(), 1u);
  // With the SDK started, a further pause and return adds one more activation, from 1 to 2.
  engine_.SetApplicationPaused(true);
  engine_.SetApplicationPaused(false);
  EXPECT_EQ(Events("activate_app").size(), 2u);
  EXPECT_TRUE(Events("app_event").empty()) << "the start event belongs to the start";
}

TEST_F(SocialNetwork, TheGameStandsStillWhileTheNetworksViewCoversIt) {
  MakeController();
  // The argument says whether the game is visible, despite the method's name: false stops time,
  // true sets it going again.
  zensdk::SocialNetwork::RaiseHideGame(false);
  EXPECT_EQ(zen::Time::TimeScale(), 0.0f);
  zensdk::SocialNetwork::RaiseHideGame(true);
  EXPECT_EQ(zen::Time::TimeScale(), 1.0f);
}

TEST_F(SocialNetwork, AShareOpensTheSharePageForTheStoreLinkInTheBrowser) {
  MakeController();
  FBController::Share();
  // The whole store link is percent-encoded into the single parameter u: ":" becomes %3A, "/" %2F,
  // "?" %3F and "=" %3D. Left raw, its own query could be mixed up with that of the share page.
  EXPECT_EQ(browser_.Opened(),
            "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fplay.google.com%2Fstore%"
            "2Fapps%2Fdetails%3Fid%3Dcom.z\n");
  EXPECT_TRUE(zen::Log::Contains("ShareLink success!"));
  auto shares = Events("share_link");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["title"], "Zentoro");
  EXPECT_EQ(shares[0]["description"],
            "Kick the ball and score the Goal, push the limits, win the Bowl!");
}

TEST_F(SocialNetwork, ALinkThatIsNotAnAbsoluteAddressIsLoggedAndNothingIsShared) {
  MakeController();
  for (const char* link : {"", "store/apps/zentoro", "/details?id=z"}) {
    zen::Log::Clear();
    GameProps::m_StoreGamesLink_Android = link;
    FBController::Share();
    EXPECT_TRUE(zen::Log::Contains(std::string("invalid uriString: ") + link)) << link;
  }
  EXPECT_TRUE(zensdk::SocialNetwork::SharedLinks().empty());
  // Gives an opening that arrives late the time to show up, so the empty result below means
  // something.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(browser_.OpenedNow().empty());
}

TEST_F(SocialNetwork, TheShareResultIsLoggedAsTheNetworkReportsIt) {
  struct Case {
    zensdk::ShareResult result;
    const char* line;
  };
  // A first field of true is logged as an error with no text after it. A post id is logged alone,
  // without the success message, which appears only when all the fields are blank.
  const Case cases[] = {
      {{true, "", ""}, "ShareLink Error: "},
      {{false, "network down", ""}, "ShareLink Error: network down"},
      {{false, "", ""}, "ShareLink success!"},
      {{false, "", "10158_42"}, "10158_42"},
  };
  MakeController();
  for (const Case& c : cases) {
    zen::Log::Clear();
    zensdk::SocialNetwork::SetShareOutcome(c.result);
    FBController::Share();
    ASSERT_FALSE(zen::Log::Lines().empty());
    // Only the last line is compared, so lines logged earlier in the share do not matter.
    EXPECT_EQ(zen::Log::Lines().back(), c.line);
  }
}

TEST_F(SocialNetwork, ALoginResultIsLoggedByWhatItHolds) {
  FBController::InitFB();  // the desktop has no account: the login ends cancelled
  EXPECT_EQ(zen::Log::Lines().back(), R"(Cancelled Response: {"cancelled":true})");
  struct Case {
    std::optional<zensdk::LoginResult> result;
    const char* line;
  };
  // A missing result and a result with blank fields are different cases: the first logs "Null
  // Response", the second "Empty Response: ".
  const Case cases[] = {
      {std::nullopt, "Null Response"},
      {zensdk::LoginResult{false, "denied", ""}, "Error Response: denied"},
      {zensdk::LoginResult{false, "", R"({"token":"t"})"}, R"(Success Response: {"token":"t"})"},
      {zensdk::LoginResult{false, "", ""}, "Empty Response: "},
  };
  for (const Case& c : cases) {
    // An absent result becomes a null pointer; otherwise the pointer refers into the table, which
    // outlives the call.
    FBController::AuthCallback(c.result ? &*c.result : nullptr);
    EXPECT_EQ(zen::Log::Lines().back(), c.line);
  }
}

}  // namespace
}  // namespace zentoro
