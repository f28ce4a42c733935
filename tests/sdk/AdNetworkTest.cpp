/*
 * Plays rewarded videos, interstitials and banners through the static AdNetwork calls, with
 * DesktopAdNetwork as the source and no real waiting. The fixture's listeners write each reported
 * state to one list as "kind:state", the frame driver moves the engine's time on, and Press clicks
 * the ads' own buttons. Tests then compare the list, usually emptied by Take just before the step
 * of interest. The last test runs without a source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "support/FrameDriver.h"

namespace zensdk {
namespace {

// The desktop network in a bare scene, with every state it reports written down.
class DesktopAds : public ::testing::Test {
 protected:
  void SetUp() override {
    auto network = std::make_unique<DesktopAdNetwork>();
    // The pointer is kept before the move, which leaves network null and hands ownership over.
    ads_ = network.get();
    AdNetwork::SetSource(std::move(network));
    AdNetwork::SetRewardedListener(
        [this](const std::string& s, const std::string&) { states_.push_back("rewarded:" + s); });
    AdNetwork::SetBannerListener(
        [this](const std::string& s, const std::string&) { states_.push_back("banner:" + s); });
    AdNetwork::SetInterstitialListener([this](const std::string& s, const std::string&) {
      states_.push_back("interstitial:" + s);
    });
    AdNetwork::Start("0123456789abcdef0123456789abcdef", 0);
  }
  // The listeners capture this fixture while AdNetwork is reached through static calls, so it is
  // reset before the fixture is destroyed.
  void TearDown() override { AdNetwork::Reset(); }
  // False means either that no such object is in the scene or that the button refused the click.
  // An object found by that name must carry a Button, as the component is used unchecked.
  static bool Press(const std::string& name) {
    zen::SceneObject* o = zen::Scene::Active().Find(name);
    return o && o->GetComponent<zen::Button>()->Click();
  }
  // Empties the list as it returns it, so each comparison covers only the states since the last
  // call.
  std::vector<std::string> Take() { return std::exchange(states_, {}); }

  // Must be declared before driver_, which is built from a reference to it.
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
  DesktopAdNetwork* ads_ = nullptr;
  std::vector<std::string> states_;
};

TEST_F(DesktopAds, AFetchedRewardedVideoIsAvailableAfterItsFetchAndNotBefore) {
  AdNetwork::FetchRewarded();
  // At 60 frames a second this is 54 frames, and the next step adds 12. The fetch must therefore
  // finish between 0.9 and 1.1 seconds.
  driver_.Seconds(0.9f);
  EXPECT_FALSE(AdNetwork::IsRewardedAvailable());
  driver_.Seconds(0.2f);
  EXPECT_TRUE(AdNetwork::IsRewardedAvailable());
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded:available"}));
}

TEST_F(DesktopAds, ARewardedVideoEndsCompleteWhenWatchedAndIncompleteWhenSkipped) {
  AdNetwork::FetchRewarded();
  driver_.Seconds(1.1f);
  // Drops the "available" state so the next comparison starts at the showing.
  Take();
  AdNetwork::ShowRewarded();
  EXPECT_TRUE(ads_->RewardedShown());
  EXPECT_FALSE(AdNetwork::IsRewardedAvailable()) << "a shown video is used up";
  driver_.Seconds(4.0f);
  // Ten seconds of video less the four watched; the tolerance is three frames.
  EXPECT_NEAR(ads_->RewardedSecondsLeft(), 6.0f, 0.05f);
  ASSERT_TRUE(Press("Btn_SkipVideo"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded:show", "rewarded:hide",
                                              "rewarded:incentivized_result_incomplete"}));
  driver_.Seconds(1.1f);  // fetched again after the showing
  ASSERT_TRUE(AdNetwork::IsRewardedAvailable());
  Take();
  AdNetwork::ShowRewarded();
  // Just past the ten seconds, when the video counts as watched and is closed by a different
  // button from the skip one.
  driver_.Seconds(10.1f);
  ASSERT_TRUE(Press("Btn_CloseVideo"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"rewarded:show", "rewarded:hide",
                                              "rewarded:incentivized_result_complete"}));
}

TEST_F(DesktopAds, AScriptFinishesOrSkipsTheVideoOnScreen) {
  std::string error;
  EXPECT_FALSE(AdNetwork::EndRewarded(true, error));
  EXPECT_EQ(error, "no rewarded video on screen");
  AdNetwork::FetchRewarded();
  driver_.Seconds(1.1f);
  AdNetwork::ShowRewarded();
  Take();
  ASSERT_TRUE(AdNetwork::EndRewarded(true, error));
  // Only the last state matters here, because the result is reported after the hide.
  EXPECT_EQ(Take().back(), "rewarded:incentivized_result_complete");
  // No second fetch is asked for: a showing starts the next one itself.
  driver_.Seconds(1.1f);
  AdNetwork::ShowRewarded();
  Take();
  ASSERT_TRUE(AdNetwork::EndRewarded(false, error));
  EXPECT_EQ(Take().back(), "rewarded:incentivized_result_incomplete");
}

TEST_F(DesktopAds, AnInterstitialCanBeClosedAfterTwoSeconds) {
  AdNetwork::ShowInterstitial();
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial:failed"})) << "nothing fetched yet";
  AdNetwork::FetchVideo();
  driver_.Seconds(1.1f);
  Take();
  AdNetwork::ShowInterstitial();
  EXPECT_TRUE(ads_->InterstitialShown());
  driver_.Seconds(1.9f);
  // 1.9 seconds in, the click must fail; 0.2 later, at 2.1, it must work.
  EXPECT_FALSE(Press("Btn_CloseInterstitial"));
  driver_.Seconds(0.2f);
  ASSERT_TRUE(Press("Btn_CloseInterstitial"));
  EXPECT_FALSE(ads_->InterstitialShown());
  EXPECT_EQ(Take(), (std::vector<std::string>{"interstitial:show", "interstitial:hide"}));
}

TEST_F(DesktopAds, TheBannerLoadsAfterItsFetchStaysAcrossScenesAndReloadsAsItRotates) {
  zen::BuildList scenes;
  scenes.Add("A", [](zen::Scene&) {});
  scenes.Add("B", [](zen::Scene&) {});
  engine_.Scenes().SetBuildList(std::move(scenes));
  engine_.Scenes().LoadSceneImmediately(0);
  AdNetwork::ShowBanner({"bottom"});
  // The banner has to load between 1.4 and 1.6 seconds after the call.
  driver_.Seconds(1.4f);
  EXPECT_FALSE(ads_->BannerShown());
  driver_.Seconds(0.2f);
  EXPECT_TRUE(ads_->BannerShown());
  EXPECT_EQ(Take(), (std::vector<std::string>{"banner:loaded"}));
  engine_.Scenes().LoadScene(1);
  // LoadScene does not switch at once as LoadSceneImmediately does, so frames have to pass before
  // the new scene is checked.
  driver_.Frames(2);
  EXPECT_EQ(zen::Scene::Active().Name(), "B");
  EXPECT_TRUE(ads_->BannerShown());
  driver_.Seconds(30.0f);
  // The first load was already taken, so this one is the reload from rotation, and exactly one is
  // due in these 30 seconds.
  EXPECT_EQ(Take(), (std::vector<std::string>{"banner:loaded"}));
}

TEST_F(DesktopAds, TheBackKeyBelongsToTheAdOnScreen) {
  EXPECT_FALSE(AdNetwork::HandleBack()) << "no ad: the key is the game's";
  AdNetwork::FetchRewarded();
  AdNetwork::FetchVideo();
  driver_.Seconds(1.1f);
  AdNetwork::ShowRewarded();
  Take();
  EXPECT_TRUE(AdNetwork::HandleBack());
  EXPECT_FALSE(ads_->RewardedShown());
  EXPECT_EQ(Take().back(), "rewarded:incentivized_result_incomplete");
  AdNetwork::ShowInterstitial();
  EXPECT_TRUE(AdNetwork::HandleBack());
  // The key is taken although the ad stays, so the game does not act on it while the ad is up.
  EXPECT_TRUE(ads_->InterstitialShown()) << "not before its close control shows";
  driver_.Seconds(2.1f);
  EXPECT_TRUE(AdNetwork::HandleBack());
  EXPECT_FALSE(ads_->InterstitialShown());
}

TEST(AdNetwork, WithoutASourceThereIsNoFill) {
  // The state is static and this test has no fixture, so it clears up before it starts. The reset
  // at the end matters too, as the listener refers to the local states.
  AdNetwork::Reset();
  std::vector<std::string> states;
  AdNetwork::SetBannerListener(
      [&](const std::string& s, const std::string&) { states.push_back(s); });
  AdNetwork::Start("x", 0);
  AdNetwork::FetchRewarded();
  AdNetwork::ShowBanner({});
  AdNetwork::ShowRewarded();
  EXPECT_FALSE(AdNetwork::IsRewardedAvailable());
  EXPECT_TRUE(states.empty());
  AdNetwork::Reset();
}

}  // namespace
}  // namespace zensdk
