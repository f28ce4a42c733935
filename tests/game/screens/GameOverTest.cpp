/*
 * Plays matches through a real match scene to their end and checks what follows: the result
 * screen, the offer of a revive, the coins and scores credited, the advertisements shown and the
 * record written to disk. Each test sets the fake ad network and the static inventory, calls Start
 * to build a MatchWorld, sets coins and score on its GameLogic, then ends the match or opens the
 * result directly. Whether a video is ready when the match ends decides between the offer and the
 * result. The inventory outlives a match, so coins carry over when a test plays two in a row.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "content/services/ServiceTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/MenuController.h"
#include "game/screens/ReviveController.h"
#include "game/screens/ReviveCountdown.h"
#include "tests/game/FakeAds.h"
#include "tests/game/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;
using zentest::FakeAds;
using zentest::MatchWorld;

// Reads the record back through the prefs store instead of the inventory's static fields, so a
// check on it fails if the values changed in memory but were not saved.
std::string GameOverRecord() {
  return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey);
}
std::string Shown(const zen::Ref<zen::Text>& t) {
  return t ? t->text : "<none>";
}
// An object that is itself active still counts as hidden when a parent is off, and so does an
// empty reference.
bool Showing(const zen::ObjectRef& o) {
  return o && o->ActiveInHierarchy();
}

// A match scene of the real game with a record loaded from prices of our own: balls
// 0, 20, 30 and 100, stadiums 0, 100, 200 and guards 0, 500.
class GameOver : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record's data folder first: the matches of the test keep to it.
    zen::DataFolder::SetOverride(data.Path());
    zen::ObscuredPrefs::Reopen();
    ads = &FakeAds::Install();
    ads->videoReady = false;
    // The inventory is static and keeps its values from test to test. It is reset first, then
    // priced, and loaded last, so that the load works with these prices.
    IC::ResetForTests();
    IC::SetPrices({0, 20, 30, 100}, {0, 100, 200}, {0, 500});
    IC::Load();
  }
  // Set the GameProps flags a test needs before calling this: keepFlags is there so that building
  // the world leaves them as they are.
  void Start(GameType mode = GameType::Tournament) {
    MatchWorld::Options options;
    options.mode = mode;
    options.soundBank = true;
    options.keepFlags = true;
    // A test that plays a second match calls world.reset() before coming here. The assignment
    // alone would construct the new world while the old one still exists, and both use the same
    // singletons.
    world = std::make_unique<MatchWorld>(options);
    // The advertising controller the menu would have made earlier in the process.
    if (!zen::Scene::Active().FindWithTag(tags::AdsController))
      zen::Scene::Active().Spawn(*ServiceTemplates::Ads());
    world->Frames(1);
  }
  void TearDown() override {
    // The match goes before the fake network it may still call.
    world.reset();
    FakeAds::Uninstall();
  }
  // Looked up through the instance on each call, so after a second Start it gives the new scene's
  // screen. Valid only once Start has built a scene.
  GameOverController& screen() { return *GameOverController::instance; }
  ReviveController& revive() { return *ReviveController::instance; }

  zentest::TempDir data;
  FakeAds* ads = nullptr;
  std::unique_ptr<MatchWorld> world;
};

TEST_F(GameOver, TheResultCreditsTheCoinsWonOnceShowsThemAndSavesTheRecord) {
  Start();
  // 20 coins owned and 7 won make the 27 expected below on screen, in memory and in the saved
  // record.
  IC::m_ObsCoins = 20;
  world->Logic().coinsToGive = 7;
  world->Logic().score = 12;
  world->EndMatch();
  ASSERT_TRUE(screen().IsShown());
  EXPECT_EQ(Shown(screen().txt_Score), "12");
  EXPECT_EQ(Shown(screen().m_TxtCoins), "7");
  EXPECT_EQ(Shown(screen().m_TxtAllCoins), "27");
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 27);
  EXPECT_EQ(static_cast<int>(IC::m_ObsTourHighScore), 12);
  EXPECT_NE(GameOverRecord().find("\"m_Coins\":27"), std::string::npos) << GameOverRecord();
  EXPECT_NE(GameOverRecord().find("\"m_TourHighScore\":12"), std::string::npos) << GameOverRecord();
  // The badge counts against 27: balls priced 20 (not 30, not 100); the free ones never.
  ASSERT_TRUE(Showing(screen().m_ShopButton));
  EXPECT_EQ(screen()
                .m_ShopButton->transform.GetChild(4)
                ->GetChild(0)
                ->Object()
                .GetComponent<zen::Text>()
                ->text,
            "1");
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(Shown(screen().m_TitleTxt), "FULL TIME");
  EXPECT_TRUE(Showing(screen().m_NewBest)) << "12 beats the best of 0";
}

TEST_F(GameOver, TheTitleAndTheNewBestFollowTheModeAndTheBestScore) {
  struct Case {
    GameType mode;
    int best, score;
    const char* title;
    bool newBest;
  };
  // A new best must be strictly higher: 11 against 10 counts, 10 against 10 does not.
  const Case cases[] = {{GameType::TimeAttack, 10, 11, "TIME UP", true},
                        {GameType::TimeAttack, 10, 10, "TIME UP", false},
                        {GameType::Tournament, 30, 4, "FULL TIME", false}};
  for (const Case& c : cases) {
    // The other mode's best is set to 0 on purpose. If the screen compared with the wrong one, 4
    // in the tournament would beat 0 and show a new best, although the tournament's own best is
    // 30.
    IC::m_ObsTimeHighScore = c.mode == GameType::TimeAttack ? c.best : 0;
    IC::m_ObsTourHighScore = c.mode == GameType::Tournament ? c.best : 0;
    Start(c.mode);
    world->Logic().score = c.score;
    world->EndMatch();
    ASSERT_TRUE(screen().IsShown()) << c.title;
    EXPECT_EQ(Shown(screen().m_TitleTxt), c.title);
    EXPECT_EQ(Showing(screen().m_NewBest), c.newBest) << c.title << " " << c.score;
    world.reset();
  }
}

TEST_F(GameOver, ADeclinedOfferShowsTheResultAndCreditsTheCoinsOnce) {
  // A ready video at the end of the match is what brings up the offer; SetUp leaves it false, so
  // the other matches go straight to the result.
  ads->videoReady = true;
  Start();
  IC::m_ObsCoins = 20;
  world->Logic().coinsToGive = 7;
  world->EndMatch();
  ASSERT_TRUE(revive().IsOffered());
  EXPECT_FALSE(screen().IsShown());
  // The 7 coins stay with the match until the result appears, because a revived match can still
  // end later and must not pay twice.
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 20) << "an offer credits nothing";
  EXPECT_EQ(ads->interstitials, 0);
  // The player lets it go, a video still being ready.
  zen::SceneObject* skip = zen::Scene::Active().Find("Btn_Decline");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->GetComponent<zen::Button>()->Click());
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(screen().IsShown());
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 27);
  EXPECT_EQ(ads->interstitials, 1) << "no revive was used";
  EXPECT_NE(GameOverRecord().find("\"m_Coins\":27"), std::string::npos);
}

TEST_F(GameOver, AVideoClosedEarlyFailsTheReviveAndOffersAgainWhileAVideoIsReady) {
  ads->videoReady = true;
  Start();
  IC::m_ObsCoins = 20;
  world->Logic().coinsToGive = 7;
  world->EndMatch();
  ASSERT_TRUE(revive().IsOffered());
  std::string error;
  revive().ShowVideo();
  // Passing false closes the running video without its reward, so ShowVideo has to come first each
  // time.
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(false, error)) << error;
  EXPECT_TRUE(revive().m_HasEnteredRevive) << "a failed revive leaves the offer possible";
  EXPECT_TRUE(revive().IsOffered()) << "a video is ready again: the offer is made again";
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 20);
  // No video this time: the result, with an interstitial since no revive was used.
  revive().ShowVideo();
  // Turned off after the second video has started but before it ends. The decision between a new
  // offer and the result is made at the end of the video, and this time it finds none ready.
  ads->videoReady = false;
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(false, error)) << error;
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(screen().IsShown());
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 27);
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_FALSE(revive().m_HasUsedRevive);
}

TEST_F(GameOver, TheOfferRunsOutOnItsClockAndTheBackKeyDeclinesIt) {
  ads->videoReady = true;
  Start();
  world->Logic().coinsToGive = 3;
  world->EndMatch();
  ASSERT_TRUE(revive().IsOffered());
  // An offer already on screen stays up when the video is no longer ready, as the check after two
  // seconds shows.
  ads->videoReady = false;
  auto* clock = zen::Scene::Active().Find("Clock")->GetComponent<ReviveCountdown>();
  const float left = clock->Left();
  // Leaves at least half a second on the clock after the two-second wait below, so that check
  // cannot fall on the moment the offer runs out.
  ASSERT_GT(left, 2.5f);
  world->Seconds(2.0f);
  EXPECT_TRUE(revive().IsOffered());
  EXPECT_NEAR(clock->Left(), left - 2.0f, 0.05f);
  // Together the two waits last a tenth of a second longer than the clock: with 5 s left, 2 s and
  // then 3.1 s.
  world->Seconds(left - 2.0f + 0.1f);
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(screen().IsShown());
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 3);
  // Another match: the back key at the offer shows the result, coins and all.
  world.reset();
  ads->videoReady = true;
  Start();
  world->Logic().coinsToGive = 4;
  world->EndMatch();
  ASSERT_TRUE(revive().IsOffered());
  ads->videoReady = false;
  world->driver.Escape();
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 1) << "still the match";
  EXPECT_TRUE(screen().IsShown());
  // The 3 coins credited by the first match plus the 4 of this one; SetUp does not run between two
  // matches of the same test.
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 7);
}

TEST_F(GameOver, AWatchedVideoRevivesOnceAndTheNextEndHasNoOfferAndNoInterstitial) {
  ads->videoReady = true;
  Start();
  world->Logic().coinsToGive = 2;
  world->EndMatch();
  ASSERT_TRUE(revive().IsOffered());
  zen::SceneObject* watch = zen::Scene::Active().Find("Btn_ShowVideo");
  ASSERT_NE(watch, nullptr);
  ASSERT_TRUE(watch->GetComponent<zen::Button>()->Click());
  ASSERT_TRUE(ads->videoOnScreen);
  world->Seconds(6.0f);  // longer than the offer's clock: it waits for the video
  EXPECT_TRUE(revive().IsOffered());
  std::string error;
  // Passing true grants the reward, which clears the game-over state and gives two balls. The
  // offer is then marked as used, so the next end of this match makes none.
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(true, error)) << error;
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(revive().m_HasUsedRevive);
  EXPECT_FALSE(revive().m_HasEnteredRevive);
  EXPECT_FALSE(GameProps::m_GameOver);
  EXPECT_EQ(static_cast<int>(world->Logic().currentBallCount), 2);
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 0) << "nothing credited yet";
  // The revive drops the old level and a new one is placed a frame later, hence the wait before
  // looking.
  world->Frames(2);
  EXPECT_TRUE(world->Logic().level) << "play goes on with a new level";
  // The match ends again: straight to the result, with no interstitial, coins credited once.
  world->EndMatch();
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(screen().IsShown());
  EXPECT_EQ(ads->interstitials, 0);
  // The 2 coins won before the revive are still in coinsToGive at the second end, and are paid
  // once, with the result.
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 2);
}

TEST_F(GameOver, AChallengeMatchNeverOffersARevivalNorShowsAnInterstitial) {
  ads->videoReady = true;
  // Set before Start, since the scene is built and the match ended with the flag already in force.
  GameProps::m_IsChallengeMatch = true;
  Start();
  world->EndMatch();
  EXPECT_FALSE(revive().IsOffered());
  EXPECT_TRUE(screen().IsShown());
  EXPECT_EQ(ads->interstitials, 0);
  // The flag is static and Start keeps it, so it must be cleared for later tests. The checks above
  // are EXPECTs, which do not return early, so this line is reached.
  GameProps::m_IsChallengeMatch = false;
}

TEST_F(GameOver, PlayAgainKeepsTheSoundsAndLoadsTheEquippedStadiumTheMenuStopsThem) {
  Start();
  auto& stadiums = IC::m_PlayerData.m_Stadiums;
  stadiums[0].m_IsEquiped = false;
  // Stadium 0 is build index 1 and the menu is 0, so equipping stadium 2 makes play again load
  // index 3.
  stadiums[2].m_IsPurchased = stadiums[2].m_IsEquiped = true;
  // A crowd cheer still sounding from the last goal.
  SoundProperties* crowd = SoundController::instance->m_GoalCrowd;
  // 80000 silent samples at 8000 per second last ten seconds, so the clip cannot run out by itself
  // before the checks.
  crowd->m_AudioClip = {
      std::make_shared<const zen::AudioClip>("long", std::vector<float>(8000 * 10, 0.0f), 8000)};
  crowd->RandomizeClip();
  crowd->PlayThis();
  // Stands for a match left while time is stopped: Restart must set the scale back to 1, or the
  // next scene would start frozen.
  zen::Time::SetTimeScale(0.0f);
  GameOverController::instance->Restart(1);
  EXPECT_EQ(zen::Time::TimeScale(), 1.0f);
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 3);
  EXPECT_TRUE(crowd->m_AudioSource->IsPlaying()) << "play again keeps the sounds";
  // The controller is fetched again because the first restart loaded another scene. The sounds
  // stop within the call, while the scene itself changes on the next frame.
  GameOverController::instance->Restart(0);
  EXPECT_FALSE(crowd->m_AudioSource->IsPlaying());
  world->Frames(1);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 0);
}

TEST_F(GameOver, TheShopOnTheResultSellsRefreshesTheBalancesAndRecountsTheBadge) {
  Start();
  IC::m_ObsCoins = 45;
  world->EndMatch();
  ASSERT_TRUE(Showing(screen().m_ShopButton));
  screen().OpenShop();
  world->Seconds(0.5f);
  ASSERT_TRUE(Showing(screen().m_ShopMenu));
  ASSERT_TRUE(Showing(screen().m_ShopCoinCounter));
  EXPECT_EQ(
      screen().m_ShopCoinCounter->transform.GetChild(2)->Object().GetComponent<zen::Text>()->text,
      "45");
  ShopController& shop = *ShopController::instance;
  EXPECT_EQ(&shop, screen().m_ShopController.Get());
  // Index 2 is the ball priced 30, so 45 coins become 15. The cheapest ball left costs 20, which
  // is why the badge is gone after the shop closes.
  shop.UpdateButton(ShopProdType::Ball, 2);  // 30 coins
  shop.PurchaseButtonClicked();
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 15);
  EXPECT_EQ(
      screen().m_ShopCoinCounter->transform.GetChild(2)->Object().GetComponent<zen::Text>()->text,
      "15");
  EXPECT_EQ(Shown(screen().m_TxtAllCoins), "15");
  screen().CloseShop();
  EXPECT_FALSE(Showing(screen().m_ShopMenu));
  EXPECT_FALSE(Showing(screen().m_ShopButton)) << "nothing priced 1 to 15 is left to buy";
  // A banner loading now lifts the result shop's section tabs, and back.
  const glm::vec3 tab = shop.m_ShopButtons[1]->GetTransform().LocalPosition();
  // Called on the menu's controller but expected to reach the result's shop; the way back goes
  // through the result screen itself. The tabs must return to exactly their old position.
  MenuController::UpdateSoundMore(true);
  EXPECT_EQ(shop.m_ShopButtons[1]->GetTransform().LocalPosition(), tab + glm::vec3(0, 135, 0));
  screen().UpdateSoundMore(false);
  EXPECT_EQ(shop.m_ShopButtons[1]->GetTransform().LocalPosition(), tab);
}

TEST_F(GameOver, CoinsAndScoresStopAtTheLargestValueOnScreenAndOnDisk) {
  Start();
  GameOverController& screen = *GameOverController::instance;
  // The largest 32-bit signed value. Adding the won coin, or the 5 points below, must leave it
  // there; wrapping round would show and save a negative number.
  IC::m_ObsCoins = 2147483647;
  world->Logic().coinsToGive = 1;
  world->Logic().score = 2147483647;
  world->Logic().score += 5;
  screen.ShowMenu();
  EXPECT_EQ(Shown(screen.m_TxtAllCoins), "2147483647");
  EXPECT_EQ(Shown(screen.txt_Score), "2147483647");
  const std::string record = zen::ObscuredPrefs::Get().GetString(IC::kRecordKey);
  EXPECT_NE(record.find("\"m_Coins\":2147483647"), std::string::npos) << record;
  EXPECT_NE(record.find("\"m_TourHighScore\":2147483647"), std::string::npos) << record;
}

TEST_F(GameOver, AFailedSaveIsOneLineAndANoticeAndTheRecordBeforeStays) {
  Start();
  GameOverController& screen = *GameOverController::instance;
  IC::m_ObsCoins = 20;
  // Puts a good record with 20 coins on disk, the one that must survive the failed save.
  ASSERT_TRUE(IC::Save());
  const std::filesystem::path file = zen::ObscuredPrefs::Get().File();
  // The disk refuses the write: something in the way of the temporary file.
  const std::filesystem::path temp = file.string() + ".tmp." + std::to_string(::getpid());
  // A directory at the temporary file's path keeps a file from being written there, and the child
  // inside keeps a plain remove from clearing it away. The path must match the name the store
  // builds, process id included.
  std::filesystem::create_directories(temp / "in-the-way");
  zen::SceneObject* notice = zen::Scene::Active().FindIncludingInactive("m_SaveNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->ActiveInHierarchy());

  zen::Log::SetEcho(false);
  // Emptied here so that the count below covers the lines of the failed save alone.
  zen::Log::Clear();
  world->Logic().coinsToGive = 7;
  screen.ShowMenu();
  EXPECT_TRUE(IC::m_SaveFailed);
  EXPECT_EQ(zen::Log::Lines().size(), 1u);
  world->Frames(1);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  EXPECT_EQ(notice->transform.GetChild(0)->Object().GetComponent<zen::Text>()->text,
            "PROGRESS NOT SAVED");
  // What is on disk is the record of the last good save.
  zen::ObscuredPrefs reread(file.parent_path(), zen::PrefsStore::Access::ReadOnly);
  // A second store opened on the same folder reads the file itself; the live store and the
  // inventory could already hold 27.
  const std::string record = reread.GetString(IC::kRecordKey);
  EXPECT_NE(record.find("\"m_Coins\":20"), std::string::npos) << record;
  // It stays while saves fail (also with the match paused), and goes once one succeeds.
  zen::Time::SetTimeScale(0.0f);
  // With the time scale at 0, ten seconds pass in frames but not in game time, and the notice must
  // still be up afterwards.
  world->Seconds(10.0f);
  zen::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(notice->ActiveInHierarchy());
  std::filesystem::remove_all(temp);
  EXPECT_TRUE(IC::Save());
  EXPECT_FALSE(IC::m_SaveFailed);
  world->Frames(1);
  EXPECT_FALSE(notice->ActiveInHierarchy());
  // No ASSERT stands between switching the echo off and this line, so a failed check cannot leave
  // the log silent for later tests.
  zen::Log::SetEcho(true);
}

}  // namespace
}  // namespace zentoro
