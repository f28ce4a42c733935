/*
 * Plays the real menu and match scenes against a desktop ad network and checks what the player
 * gets from an ad: lifted buttons, popups, coins, music, revived balls and the result screen. The
 * network goes in through InstallAds before the ad controllers are created, so they find it in
 * place. The tests then step time past the fetches (1.1 s is enough for a video, 1.6 s for a
 * banner) and press controls by object name. A video ends through its own controls, the back key
 * or a direct AdNetwork::EndRewarded call. The installed network is global, so it is reset when a
 * test is done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/GameBuildList.h"
#include "content/services/ServiceTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "game/economy/ShopController.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "game/screens/MenuController.h"
#include "game/screens/ReviveController.h"
#include "game/services/HeyzapController.h"
#include "game/services/RewardedVideoOffer.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "tests/game/MatchWorld.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// Clears what an earlier test left in the global network, then hands over a new one. The reference
// is taken before the move because the local pointer can't be relied on afterwards. It stays
// usable only as long as the network is installed, so nothing may use it after the next Reset.
zensdk::DesktopAdNetwork& InstallAds() {
  zensdk::AdNetwork::Reset();
  auto network = std::make_unique<zensdk::DesktopAdNetwork>();
  auto& ref = *network;
  zensdk::AdNetwork::SetSource(std::move(network));
  return ref;
}

// A null reference counts as not shown, so a false result alone does not prove that the panel
// exists.
bool Shown(const zen::ObjectRef& o) {
  return o && o->ActiveInHierarchy();
}

bool Press(const std::string& name) {
  return zentest::MenuWorld::Press(name);
}

// Folds several states into 0: no slot, no source, a source that is not playing, or one playing at
// zero volume. A check for 0 therefore accepts both stopped and muted music, while a check for
// more than 0 needs a source that is really playing.
float MusicVolume(SoundProperties* slot) {
  return slot && slot->m_AudioSource && slot->m_AudioSource->IsPlaying()
             ? slot->m_AudioSource->Volume()
             : 0.0f;
}

// The real main menu with its service controllers and the desktop ad network.
class MenuAds : public ::testing::Test {
 protected:
  // The network must be in place before the menu is built, because the menu scene brings its
  // service controllers with it.
  void SetUp() override {
    ads_ = &InstallAds();
    menu_ = std::make_unique<zentest::MenuWorld>();
    IC::m_SoundOption = true;
  }
  // The menu goes first, so its controllers are destroyed while the network is still installed.
  // After the reset ads_ must not be used.
  void TearDown() override {
    menu_.reset();
    zensdk::AdNetwork::Reset();
  }
  // Copies the positions by value, so a list taken earlier keeps the old places after the buttons
  // move.
  static std::vector<glm::vec3> BottomRow() {
    std::vector<glm::vec3> at;
    for (const auto& o : MenuController::instance->m_SoundMore)
      at.push_back(o->transform.LocalPosition());
    return at;
  }
  static RewardedVideoOffer& Offer() { return *RewardedVideoOffer::instance; }
  // Searches inactive objects too, so the tab is found even while it is hidden. A missing tab
  // gives (-1, -1, -1) both before and after the lift, and the check for +135 then fails instead
  // of passing unnoticed.
  static glm::vec3 TabPosition() {
    zen::SceneObject* tab = zen::Scene::Active().FindIncludingInactive("Btn_UpdateSection_1");
    return tab ? tab->transform.LocalPosition() : glm::vec3(-1.0f);
  }

  zensdk::DesktopAdNetwork* ads_ = nullptr;
  std::unique_ptr<zentest::MenuWorld> menu_;
};

TEST_F(MenuAds, TheFirstLoadedBannerLiftsTheBottomButtonsOnceAndSetsTheFlag) {
  const auto before = BottomRow();
  ASSERT_GE(before.size(), 2u);
  const glm::vec3 tab = TabPosition();
  EXPECT_FALSE(GameProps::m_IsBannerActive);
  menu_->driver.Seconds(1.6f);  // the banner's fetch
  EXPECT_TRUE(ads_->BannerShown());
  EXPECT_TRUE(GameProps::m_IsBannerActive);
  auto lifted = BottomRow();
  // The expected value is the old position plus the lift, so x and z must stay as they were.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(lifted[i], before[i] + glm::vec3(0, 115, 0)) << i;
  EXPECT_EQ(TabPosition(), tab + glm::vec3(0, 135, 0)) << "the shop's section tabs";
  EXPECT_TRUE(zen::Log::Contains("Ad state: loaded"));
  // The banner rotates and loads again: nothing moves.
  menu_->driver.Seconds(30.5f);
  // Compared with the positions after the first lift: a second one would put the row at +230
  // instead of +115.
  EXPECT_EQ(BottomRow(), lifted);
  EXPECT_EQ(TabPosition(), tab + glm::vec3(0, 135, 0));
}

TEST_F(MenuAds, AMenuLoadedWhileABannerShowsLiftsItsButtonsBeforeItsFirstFrame) {
  menu_->driver.Seconds(1.6f);
  const auto lifted = BottomRow();
  // The reload brings new buttons at their authored places while the banner is already up.
  // Equality with the old lifted row shows that they were raised once, without waiting for another
  // banner load.
  menu_->engine.Scenes().LoadScene(0);
  menu_->driver.Frames(2);
  EXPECT_EQ(BottomRow(), lifted);
}

TEST_F(MenuAds, AWatchedVideoShowsTheRewardPopupWhoseControlAddsTenCoinsAndSaves) {
  SoundController& bank = *SoundController::instance;
  zen::SceneObject* watch = zen::Scene::Active().Find("Btn_ShowRewardedVideo");
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(watch->GetComponent<zen::Button>()->interactable) << "no video fetched yet";
  menu_->driver.Seconds(1.1f);
  ASSERT_TRUE(HeyzapController::IsVideoReady());
  ASSERT_TRUE(Press("Btn_ShowRewardedVideo"));
  EXPECT_TRUE(ads_->RewardedShown());
  EXPECT_EQ(MusicVolume(bank.m_MenuLoop), 0.0f) << "the menu music stops for the video";
  // Set after the video has started, so the later 15 can only be these 5 plus the popup's 10.
  IC::m_ObsCoins = 5;
  std::string error;
  // Ends the video as watched at once, without stepping through its running time.
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(true, error)) << error;
  EXPECT_GT(MusicVolume(bank.m_MenuLoop), 0.0f);
  EXPECT_TRUE(Shown(Offer().m_RewardPopup));
  EXPECT_FALSE(Shown(Offer().m_IncompletePopup));
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 5) << "nothing before the popup's control";
  ASSERT_TRUE(Press("Btn_AddCoinsFromADS"));
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 15);
  EXPECT_EQ(MenuController::instance->m_CoinsTxt->text, "15");
  EXPECT_FALSE(Shown(Offer().m_RewardPopup));
  // Reads the record back from the prefs rather than from memory, which proves that the reward was
  // saved as well as shown.
  auto stored = PlayerDataJson::Read(zen::ObscuredPrefs::Get().GetString(IC::kRecordKey));
  EXPECT_EQ(stored.record.m_Coins, 15);
}

TEST_F(MenuAds, ASkippedVideoShowsTheIncompletePopupAndGivesNothing) {
  menu_->driver.Seconds(1.1f);
  IC::m_ObsCoins = 5;
  ASSERT_TRUE(Press("Btn_ShowRewardedVideo"));
  // Some seconds into the video the skip control is there to press. Using it counts as not
  // watched, so the coins stay at 5.
  menu_->driver.Seconds(3.0f);
  ASSERT_TRUE(Press("Btn_SkipVideo"));
  EXPECT_FALSE(ads_->RewardedShown());
  EXPECT_TRUE(Shown(Offer().m_IncompletePopup));
  EXPECT_FALSE(Shown(Offer().m_RewardPopup));
  ASSERT_TRUE(Press("Btn_HidePopups"));
  EXPECT_FALSE(Shown(Offer().m_IncompletePopup));
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 5);
}

TEST_F(MenuAds, AVideoWatchedToItsEndIsClosedWithItsOwnControl) {
  menu_->driver.Seconds(1.1f);
  ASSERT_TRUE(Press("Btn_ShowRewardedVideo"));
  EXPECT_FALSE(zen::Scene::Active().Find("Btn_CloseVideo")) << "no close control while it runs";
  // By 10.1 s the video has run out: the skip control is gone and the close control has taken its
  // place.
  menu_->driver.Seconds(10.1f);
  EXPECT_FALSE(zen::Scene::Active().Find("Btn_SkipVideo"));
  ASSERT_TRUE(Press("Btn_CloseVideo"));
  EXPECT_TRUE(Shown(Offer().m_RewardPopup));
}

TEST_F(MenuAds, TheBackKeyDuringTheVideoSkipsItInsteadOfLeavingTheGame) {
  menu_->driver.Seconds(1.1f);
  ASSERT_TRUE(Press("Btn_ShowRewardedVideo"));
  menu_->driver.Escape();
  // The key press takes effect when a frame runs, so the checks come after one.
  menu_->driver.Frames(1);
  EXPECT_FALSE(ads_->RewardedShown());
  EXPECT_TRUE(Shown(Offer().m_IncompletePopup));
  EXPECT_FALSE(zen::Application::QuitRequested());
}

TEST_F(MenuAds, WithNoVideoReadyTheWatchControlDoesNothing) {
  zen::Log::Clear();
  // Called directly, past the button, which is not interactable while no video is fetched. No time
  // has been stepped for the fetch, so nothing is ready.
  HeyzapController::ShowRewardedVideo();
  EXPECT_FALSE(ads_->RewardedShown());
  EXPECT_GT(MusicVolume(SoundController::instance->m_MenuLoop), 0.0f) << "the music plays on";
  std::string error;
  // A second proof that no video was opened: there is nothing to end, and the error says so.
  EXPECT_FALSE(zensdk::AdNetwork::EndRewarded(true, error));
  EXPECT_EQ(error, "no rewarded video on screen");
}

// A tournament whose service controllers the menu made, with the desktop ad network.
class ReviveAds : public ::testing::Test {
 protected:
  // The inventory is reset and priced before Load, and the ad controllers are spawned into the
  // finished match scene. The fetch is waited out here, so each test begins with a video ready.
  // The match music starts last, which lets the tests see it stop and come back.
  void SetUp() override {
    ads_ = &InstallAds();
    zentest::MatchWorld::Options options;
    options.soundBank = true;
    world_ = std::make_unique<zentest::MatchWorld>(options);
    IC::ResetForTests();
    IC::SetPrices({0, 10}, {0}, {0});
    IC::Load();
    IC::m_SoundOption = true;
    zen::Scene::Active().Spawn(*ServiceTemplates::Ads());
    world_->Seconds(1.1f);  // the videos' fetch
    ASSERT_TRUE(HeyzapController::IsVideoReady());
    SoundController::instance->PlayGameSound();
  }
  void TearDown() override {
    world_.reset();
    zensdk::AdNetwork::Reset();
  }
  // The last ball is gone: the end whistle, the bonus count, then the game-over screen.
  void EndMatch() {
    GameLogic& logic = world_->Logic();
    // Empties the balls and ends the match directly instead of playing it out. The 4 s that follow
    // cover the whole sequence, so callers can check the panels right after the call.
    logic.currentBallCount = 0;
    logic.GameOver();
    world_->Seconds(4.0f);
  }
  static ReviveController& Revive() { return *ReviveController::instance; }
  static bool ResultShown() { return Shown(GameOverController::instance->gameOverMenu); }
  static float Music() { return MusicVolume(SoundController::instance->m_InGame); }

  zensdk::DesktopAdNetwork* ads_ = nullptr;
  std::unique_ptr<zentest::MatchWorld> world_;
};

TEST(MatchAds, TheFirstBannerLoadedDuringAMatchLiftsTheResultShopsTabsOnce) {
  InstallAds();
  zentest::MatchWorld world;
  ShopController* shop = GameOverController::instance->m_ShopController.Get();
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->m_ShopButtons.empty());
  auto tabs = [&] {
    std::vector<glm::vec3> at;
    for (const auto& b : shop->m_ShopButtons) at.push_back(b->GetTransform().LocalPosition());
    return at;
  };
  // Taken before the ad controllers are spawned, so these are the places without a banner.
  const auto before = tabs();
  zen::Scene::Active().Spawn(*ServiceTemplates::Ads());
  world.Seconds(1.6f);
  ASSERT_TRUE(GameProps::m_IsBannerActive);
  auto lifted = tabs();
  // The shop tabs rise by 135 here, the same distance as the section tabs in the main menu.
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(lifted[i], before[i] + glm::vec3(0, 135, 0)) << i;
  world.Seconds(30.5f);  // the banner loads its next creative
  EXPECT_EQ(tabs(), lifted);
  zensdk::AdNetwork::Reset();
}

TEST_F(ReviveAds, AWatchedVideoRevivesOnceWithTwoBallsAndTheMatchMusicBack) {
  EndMatch();
  ASSERT_TRUE(Shown(Revive().m_RevivePanel));
  EXPECT_FALSE(ResultShown());
  EXPECT_FALSE(ads_->InterstitialShown());
  ASSERT_TRUE(Press("Btn_ShowVideo"));
  EXPECT_TRUE(ads_->RewardedShown());
  EXPECT_EQ(Music(), 0.0f);
  std::string error;
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(true, error)) << error;
  // EndMatch left the count at 0, so both balls come from the revive.
  EXPECT_EQ(static_cast<int>(world_->Logic().currentBallCount), 2) << "revived exactly once";
  EXPECT_FALSE(GameProps::m_GameOver);
  EXPECT_FALSE(Shown(Revive().m_RevivePanel));
  EXPECT_TRUE(Revive().m_HasUsedRevive);
  EXPECT_GT(Music(), 0.0f);
  EXPECT_TRUE(world_->WaitForBall()) << "play goes on";

  // The next end goes straight to the result, without an offer or an interstitial.
  world_->Seconds(1.1f);
  // A video has to be ready again at this point. Otherwise the missing offer could be put down to
  // the ads and not to the revive already used.
  ASSERT_TRUE(HeyzapController::IsVideoReady());
  EndMatch();
  EXPECT_FALSE(Shown(Revive().m_RevivePanel));
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(ads_->InterstitialShown());
}

TEST_F(ReviveAds, ASkippedVideoFailsTheReviveAndShowsTheResultWithAnInterstitial) {
  EndMatch();
  ASSERT_TRUE(Press("Btn_ShowVideo"));
  world_->Seconds(2.0f);
  ASSERT_TRUE(Press("Btn_SkipVideo"));
  EXPECT_FALSE(Shown(Revive().m_RevivePanel));
  EXPECT_TRUE(ResultShown());
  EXPECT_TRUE(GameProps::m_GameOver);
  // The failed revive leaves the count at the 0 that EndMatch set.
  EXPECT_EQ(static_cast<int>(world_->Logic().currentBallCount), 0);
  EXPECT_GT(Music(), 0.0f);
  EXPECT_TRUE(ads_->InterstitialShown());
  world_->Seconds(1.0f);
  EXPECT_FALSE(zen::Scene::Active().Find("Btn_CloseInterstitial")) << "closable after 2 s only";
  // 1.0 s and 1.1 s add up to 2.1 s, just past the 2 s after which the interstitial can be closed.
  world_->Seconds(1.1f);
  ASSERT_TRUE(Press("Btn_CloseInterstitial"));
  EXPECT_FALSE(ads_->InterstitialShown());
}

TEST_F(ReviveAds, TheBackKeyDuringTheVideoSkipsItAndStaysInTheMatch) {
  EndMatch();
  ASSERT_TRUE(Press("Btn_ShowVideo"));
  // Counted before the key, so a scene change of any kind would show as a difference.
  const int switches = world_->engine.Scenes().Switches();
  world_->driver.Escape();
  world_->Frames(2);
  EXPECT_FALSE(ads_->RewardedShown());
  EXPECT_TRUE(ResultShown()) << "the revive failed";
  EXPECT_EQ(world_->engine.Scenes().Switches(), switches) << "the key did not leave the match";
}

TEST_F(ReviveAds, DecliningTheOfferShowsTheResult) {
  EndMatch();
  ASSERT_TRUE(HeyzapController::IsVideoReady());
  ASSERT_TRUE(Press("Btn_Decline"));
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(Shown(Revive().m_RevivePanel)) << "not offered again though a video is ready";
}

TEST_F(ReviveAds, AChallengeMatchOffersNoReviveAndShowsNoInterstitial) {
  // Set before the match ends. SetUp has already made sure that a video is ready, so the flag
  // alone accounts for the missing offer.
  GameProps::m_IsChallengeMatch = true;
  EndMatch();
  EXPECT_FALSE(Shown(Revive().m_RevivePanel));
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(ads_->InterstitialShown());
}

TEST_F(ReviveAds, AnInterstitialsSoundMutesTheMatchMusicUntilItEnds) {
  zensdk::AdNetwork::Report(zensdk::AdKind::Interstitial, "audio_starting");
  EXPECT_EQ(Music(), 0.0f);
  // The show event falls between the two sound events and must not bring the music back early.
  zensdk::AdNetwork::Report(zensdk::AdKind::Interstitial, "show");
  EXPECT_EQ(Music(), 0.0f);
  zensdk::AdNetwork::Report(zensdk::AdKind::Interstitial, "audio_finished");
  EXPECT_GT(Music(), 0.0f);
}

}  // namespace
}  // namespace zentoro
