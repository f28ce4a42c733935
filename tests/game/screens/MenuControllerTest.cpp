/*
 * Runs the real main menu scene in a MenuWorld and checks its buttons, labels, popups, layout
 * shifts, update check and opening fade. A test may pass a function that changes the game's static
 * state before the menu loads; it then presses controls, lets the click sound pass and compares
 * the statics, the saved record and the objects on screen. Much of that state belongs to the
 * process and outlives a scene, so several tests set it on entry or put it back at the end. The
 * update check talks to a local HTTP server, which needs real waiting time besides game frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/platform/WebRequests.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/Tags.h"
#include "game/economy/InventoryController.h"
#include "game/economy/ShopController.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/match/GameProps.h"
#include "game/screens/LevelLoader.h"
#include "game/screens/MenuController.h"
#include "game/services/HouseAdController.h"
#include "game/services/RewardedVideoOffer.h"
#include "support/LocalHttpServer.h"
#include "tests/game/FakeAds.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;
using zentest::MenuWorld;

// Returns the player record as the readable JSON kept in the store, so a test can search it for a
// field and its value, such as "m_Coins":15.
std::string MenuRecord() {
  return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey);
}

// An object that MenuWorld::Find does not return gives "<hidden>", so a comparison fails with a
// readable text instead of reading through null.
std::string TextOf(const std::string& name) {
  zen::SceneObject* o = MenuWorld::Find(name);
  return o ? o->GetComponent<zen::Text>()->text : "<hidden>";
}

// Looks among inactive objects too, since the shop's tabs and bars are measured while the shop is
// closed. A missing name is reported as a failure and then counts as the origin.
glm::vec3 LocalPosition(const std::string& name) {
  zen::SceneObject* o = zen::Scene::Active().FindIncludingInactive(name);
  EXPECT_NE(o, nullptr) << name;
  return o ? o->transform.LocalPosition() : glm::vec3(0.0f);
}

TEST(Menu, AModeButtonStartsThatModeInTheEquippedStadiumOnceTheClickHasSounded) {
  // The player owns and uses the third stadium: its match scene has build index 3.
  MenuWorld world([] {
    // The list counts from 0 and the menu is build index 0, so the stadium at list index 2 has its
    // match scene at build index 3. The first stadium is taken out of use so that one alone is
    // equipped.
    IC::m_PlayerData.m_Stadiums[0].m_IsEquiped = false;
    IC::m_PlayerData.m_Stadiums[2].m_IsPurchased = true;
    IC::m_PlayerData.m_Stadiums[2].m_IsEquiped = true;
  });
  struct Case {
    const char* button;
    GameType mode;
  };
  const Case cases[] = {{"Btn_Practice", GameType::Practice},
                        {"Btn_TimeAttack", GameType::TimeAttack},
                        {"Btn_Tournament", GameType::Tournament},
                        {"Btn_HowTo", GameType::Tutorial}};
  for (const Case& c : cases) {
    world.engine.Scenes().LoadSceneImmediately(0);
    // Starts from a mode other than the expected one, so that a value left by the previous case
    // cannot pass for the button's work: Practice begins from TimeAttack, the others from
    // Practice.
    GameProps::m_GameType =
        c.mode == GameType::Practice ? GameType::TimeAttack : GameType::Practice;
    world.Frames(1);
    const float click = ButtonClick::Length();
    // With a click of zero length, the check that nothing happens before its end would mean
    // nothing.
    ASSERT_GT(click, 0.0f);
    ASSERT_TRUE(MenuWorld::Find(c.button)->GetComponent<zen::Button>()->Click());
    EXPECT_NE(GameProps::m_GameType, c.mode) << c.button << ": not before the click has sounded";
    world.Seconds(click + 0.05f);
    EXPECT_EQ(GameProps::m_GameType, c.mode) << c.button;
    EXPECT_TRUE(MenuWorld::Shows("m_LoadingMenu")) << c.button;
    world.Seconds(0.25f);
    EXPECT_EQ(zen::Scene::Active().BuildIndex(), 3) << c.button;
  }
  EXPECT_EQ(zen::PlainPrefs::Get().GetString("FirstLaunch"), "false");  // written by the tutorial
}

TEST(Menu, WithNoStadiumInUseAMatchStartLoadsTheFirstScene) {
  MenuWorld world([] { IC::m_PlayerData.m_Stadiums[0].m_IsEquiped = false; });
  const int switches = world.engine.Scenes().Switches();
  world.Tap("Btn_Tournament");
  world.Seconds(0.3f);
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 0);
  // Build index 0 is the menu itself, so the index would look right even if nothing had loaded.
  // The switch counter going up by one shows that a load did take place.
  EXPECT_EQ(world.engine.Scenes().Switches(), switches + 1);
}

TEST(Menu, TheSoundSwitchTogglesItsFacesAndSavesEachTime) {
  MenuWorld world;
  ASSERT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(MenuWorld::Shows("m_SoundOn"));
  world.Tap("Btn_SoundUpdate");
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_FALSE(MenuWorld::Shows("m_SoundOn"));
  EXPECT_TRUE(MenuWorld::Shows("m_SoundOff"));
  EXPECT_NE(MenuRecord().find("\"m_SoundOption\":false"), std::string::npos);
  world.Tap("Btn_SoundUpdate");
  EXPECT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(MenuWorld::Shows("m_SoundOn"));
  EXPECT_NE(MenuRecord().find("\"m_SoundOption\":true"), std::string::npos);
}

TEST(Menu, ReturningToTheMenuMakesNoSecondServiceController) {
  MenuWorld world;
  SoundController* bank = SoundController::instance;
  ASSERT_NE(bank, nullptr);
  const zen::SceneTag services[] = {zentoro::tags::USocial, zentoro::tags::FBController,
                                    zentoro::tags::AdsController, zentoro::tags::GameServices,
                                    zentoro::tags::SoundController};
  std::map<std::string_view, size_t> first;
  // The counts of the first visit are the measure for the second, so a service may have any number
  // of objects at first as long as a return adds none.
  for (zen::SceneTag tag : services)
    first[tag.Name()] = zen::Scene::Active().FindAllWithTag(tag).size();
  EXPECT_EQ(first["SoundController"], 1u);
  world.engine.Scenes().LoadScene(1);
  world.Frames(2);
  world.ReloadMenu();
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
  for (zen::SceneTag tag : services)
    EXPECT_EQ(zen::Scene::Active().FindAllWithTag(tag).size(), first[tag.Name()]) << tag.Name();
  // The same pointer means that the first bank lived through both scene changes and was not
  // replaced by a new one.
  EXPECT_EQ(SoundController::instance, bank);
}

TEST(Menu, ShowsTheBalanceAndBothBestScores) {
  MenuWorld world([] {
    IC::m_ObsCoins = 120;
    IC::m_ObsTourHighScore = 31;
    IC::m_ObsTimeHighScore = 47;
  });
  EXPECT_EQ(TextOf("m_CoinsTxt"), "120");
  EXPECT_EQ(TextOf("m_TourBestTxt"), "31");
  EXPECT_EQ(TextOf("m_TimeBestTxt"), "47");
  IC::m_ObsCoins = 125;
  // Writes the changed balance to the label while the menu is up, without a reload.
  MenuController::UpdateCoins();
  EXPECT_EQ(TextOf("m_CoinsTxt"), "125");
}

TEST(Menu, TheBackKeyClosesWhatIsOpenAndOtherwiseQuits) {
  MenuWorld world;
  world.Tap("Btn_OpenShop");
  ASSERT_TRUE(MenuWorld::Shows("m_ShopMenu"));
  EXPECT_FALSE(MenuWorld::Shows("m_Menu"));
  EXPECT_TRUE(ShopController::instance->Enabled());
  world.driver.Escape();
  world.AfterClick();
  EXPECT_FALSE(MenuWorld::Shows("m_ShopMenu"));
  EXPECT_TRUE(MenuWorld::Shows("m_Menu"));
  EXPECT_FALSE(ShopController::instance->Enabled());
  // Checked after each closing, because a press of the back key that closes something must not
  // also ask to quit.
  EXPECT_FALSE(zen::Application::QuitRequested());
  RewardedVideoOffer::instance->ShowIncompletePopup();
  world.driver.Escape();
  EXPECT_FALSE(MenuWorld::Shows("m_VideoIncompletePopup"));
  EXPECT_FALSE(zen::Application::QuitRequested());
  // The house ad over the menu.
  zen::NetworkReachability::SetOverride(zen::Reachability::ReachableViaLocalAreaNetwork);
  auto* houseAd = zen::Scene::Active().FindComponent<HouseAdController>();
  ASSERT_NE(houseAd, nullptr);
  // The list holds a single offer, with its share at 1.0, so there is no choice between ads for
  // the test to depend on.
  houseAd->SetOfferContent(
      R"({"Percentage": [1.0], "Offers": [{"Title": "Goal Rush", "VideoUrl": "v", "OSUrl": "o",
      "DroidUrl": "com.zentoro.goalrush"}]})");
  houseAd->Show();
  ASSERT_TRUE(MenuWorld::Shows("OfferWall"));
  world.driver.Escape();
  EXPECT_FALSE(MenuWorld::Shows("OfferWall"));
  EXPECT_FALSE(zen::Application::QuitRequested());
  // The override is process-wide and is lifted as soon as the ad is closed. With nothing left
  // open, the next press of the back key is the one that quits.
  zen::NetworkReachability::SetOverride(std::nullopt);
  world.driver.Escape();
  EXPECT_TRUE(zen::Application::QuitRequested());
}

TEST(Menu, ABannerLiftsTheBottomRowBy115AndTheShopTabsBy135) {
  MenuWorld plain;
  const glm::vec3 sound = LocalPosition("Btn_SoundUpdate");
  const glm::vec3 video = LocalPosition("Btn_ShowRewardedVideo");
  const glm::vec3 tab = LocalPosition("Btn_UpdateSection_1");
  // The first banner loads while the menu shows, and then goes away again.
  MenuController::UpdateSoundMore(true);
  EXPECT_EQ(LocalPosition("Btn_SoundUpdate"), sound + glm::vec3(0, 115, 0));
  EXPECT_EQ(LocalPosition("Btn_ShowRewardedVideo"), video + glm::vec3(0, 115, 0));
  EXPECT_EQ(LocalPosition("Btn_UpdateSection_1"), tab + glm::vec3(0, 135, 0));
  // Taking the banner away must undo the lift exactly: a button at height y goes to y + 115 and
  // back to y, with no remainder building up.
  MenuController::UpdateSoundMore(false);
  EXPECT_EQ(LocalPosition("Btn_SoundUpdate"), sound);
  EXPECT_EQ(LocalPosition("Btn_UpdateSection_1"), tab);
  // A banner already showing when the menu loads: lifted before the first frame.
  GameProps::m_IsBannerActive = true;
  // The reload lays the menu out again from the scene, so the expected lift is one step above the
  // plain position, not two.
  plain.ReloadMenu();
  EXPECT_EQ(LocalPosition("Btn_SoundUpdate"), sound + glm::vec3(0, 115, 0));
  EXPECT_EQ(LocalPosition("Btn_UpdateSection_1"), tab + glm::vec3(0, 135, 0));
}

TEST(Menu, OnANotchedPhoneTheModesComeDownAndTheShopClearsTheNotch) {
  MenuWorld plain;
  const glm::vec3 modes = LocalPosition("Modes");
  const glm::vec3 top = LocalPosition("TopBar");
  const glm::vec3 bottom = LocalPosition("BottomBar");
  zen::DeviceInfo::SetModel("iPhone10,6");
  // The layout follows the model when the menu loads, so the reload has to come after SetModel.
  // The plain positions were read before it.
  plain.ReloadMenu();
  EXPECT_EQ(LocalPosition("Modes"), modes - glm::vec3(0, 40, 0));
  // The shop's bars are compared after the shop has been opened and has run a frame; the top one
  // goes down by 100 and the bottom one up by 150.
  plain.Tap("Btn_OpenShop");
  plain.Frames(1);
  EXPECT_EQ(LocalPosition("TopBar"), top - glm::vec3(0, 100, 0));
  EXPECT_EQ(LocalPosition("BottomBar"), bottom + glm::vec3(0, 150, 0));
  // The model would otherwise stay set for later tests in the process, which have no fixture here
  // to reset it.
  zen::DeviceInfo::ClearModel();
}

TEST(Menu, ALevelLoaderPreparesItsSceneAndSwitchesOnlyWhenTold) {
  MenuWorld world;
  zen::SceneObject& o = zen::Scene::Active().CreateObject("Loader");
  auto& loader = o.AddComponent<LevelLoader>();
  loader.levelName = "Stadium_2";
  world.Frames(10);
  ASSERT_NE(loader.async, nullptr);
  EXPECT_FALSE(loader.async->allowSceneActivation);
  // A load that is held back stops at 0.9; the last tenth belongs to the activation, which waits
  // for ActivateScene.
  EXPECT_NEAR(loader.async->Progress(), 0.9f, 1e-6f);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu") << "held back";
  // Copied first, so that the check after the switch need not go through the loader, an object of
  // the scene being left.
  auto operation = loader.async;
  loader.ActivateScene();
  world.Frames(2);
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(zen::Scene::Active().BuildIndex(), 2);
}

TEST(Menu, AVideoWatchedForCoinsGrantsTenOnlyThroughItsPopup) {
  zentest::FakeAds& ads = zentest::FakeAds::Install();
  // Set before the menu is built, so the video button has to start out disabled. Once a video is
  // ready, a single frame is enough to enable it.
  ads.videoReady = false;
  MenuWorld world([] { IC::m_ObsCoins = 5; });
  auto* watch = MenuWorld::Find("Btn_ShowRewardedVideo")->GetComponent<zen::Button>();
  EXPECT_FALSE(watch->interactable) << "no video ready: the control cannot be pressed";
  ads.videoReady = true;
  world.Frames(1);
  ASSERT_TRUE(watch->interactable);
  world.Tap("Btn_ShowRewardedVideo");
  ASSERT_TRUE(ads.videoOnScreen);
  std::string error;
  // Watching to the end opens the reward popup but pays nothing yet. The popup's button adds the
  // ten coins, 5 + 10 = 15, and updates label and saved record together.
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(true, error)) << error;
  EXPECT_TRUE(MenuWorld::Shows("m_VideoRewardPopup"));
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 5) << "not before the player collects";
  world.Tap("Btn_AddCoinsFromADS");
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 15);
  EXPECT_EQ(TextOf("m_CoinsTxt"), "15");
  EXPECT_NE(MenuRecord().find("\"m_Coins\":15"), std::string::npos);
  EXPECT_FALSE(MenuWorld::Shows("m_VideoRewardPopup"));
  // Closed early: the other popup, and no coins.
  world.Tap("Btn_ShowRewardedVideo");
  // An early end must not pay: the balance stays at the 15 of the first video, also after the
  // popup is closed.
  ASSERT_TRUE(zensdk::AdNetwork::EndRewarded(false, error)) << error;
  EXPECT_TRUE(MenuWorld::Shows("m_VideoIncompletePopup"));
  world.Tap("Btn_HidePopups");
  EXPECT_FALSE(MenuWorld::Shows("m_VideoIncompletePopup"));
  EXPECT_EQ(static_cast<int>(IC::m_ObsCoins), 15);
  zentest::FakeAds::Uninstall();
}

TEST(Menu, TheHouseAdIsAskedForOnceAProcessHalfASecondIn) {
  // The flag is static and stays set once the ad has been asked for, so it is cleared here to make
  // this menu count as the first.
  MenuWorld world([] { MenuController::s_crossPromoDisplayed = false; });
  EXPECT_FALSE(MenuController::s_crossPromoDisplayed);
  world.Seconds(0.55f);
  EXPECT_TRUE(MenuController::s_crossPromoDisplayed);
}

// The update check against a local server: its body is the version page's.
class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine.AddHooks(&web);
    GameProps::m_And_Server_Link = server.Url("/AndCP/VersionChecker.php");
  }
  // The hooks come off while web still exists: members are destroyed in reverse order, so web goes
  // before the world whose engine would still hold its address.
  void TearDown() override {
    world.engine.RemoveHooks(&web);
    zen::WebRequests::CancelAll();
    GameProps::m_And_Server_Link = savedLink;
  }
  // Runs the check to its end: the panel shown, or the log line written.
  void Check(const std::string& reachability) {
    GameProps::m_ReachabilityLink = reachability;
    // Emptied for every run, so that ErrorLines counts the lines of this check alone.
    zen::Log::Clear();
    MenuController::instance->StartSequence("checkInternetConnection");
    // The requests need real time, not game time, hence the sleep in each round. The loop gives up
    // after 400 rounds of 5 ms, about two seconds, and ends early when no request is pending.
    for (int i = 0; i < 400 && zen::WebRequests::Pending() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      world.Frames(1);
    }
    // A few more frames let the sequence act on the last answer before the test looks at the
    // panel.
    world.Frames(3);
  }
  int ErrorLines() const {
    int n = 0;
    // rfind with position 0 matches just at the start of a line, and the comparison adds 1 or 0 to
    // the count.
    for (const std::string& line : zen::Log::Lines()) n += line.rfind("Error occured: ", 0) == 0;
    return n;
  }

  // Declared first, so the link is saved before the other members are built and before SetUp
  // replaces it.
  std::string savedLink = GameProps::m_And_Server_Link;
  MenuWorld world;
  zen::WebRequests web;
  zentest::LocalHttpServer server;
};

TEST_F(UpdateCheck, ANewerVersionShowsTheUpdatePanelAndTheSameOneDoesNot) {
  struct Case {
    const char* body;
    bool panel;
  };
  // The body is compared as a number with 2.1 as the same version: 2.2 and 3 are newer, while 2.10
  // with its line end equals 2.1. Text after the number or an empty body gives no panel, and no
  // error line either.
  const Case cases[] = {{"2.1", false}, {"2.2", true},       {"2.10\n", false},
                        {"3", true},    {"2.2 beta", false}, {"", false}};
  for (const Case& c : cases) {
    // Closes the panel that an earlier case may have opened, so that its result does not carry
    // over.
    MenuController::instance->ShowUpdateMenu(false);
    server.SetResponse(200, c.body);
    Check(server.Url("/generate_204"));
    EXPECT_EQ(MenuWorld::Shows("m_UpdateMenu"), c.panel) << "\"" << c.body << "\"";
    EXPECT_EQ(ErrorLines(), 0) << c.body;
  }
  // Six cases with two requests each make at least twelve.
  EXPECT_GE(server.RequestCount(), 12) << "both pages asked each time";
}

TEST_F(UpdateCheck, AnErrorIsOneLogLineAndNoPanel) {
  // The reachability page is down; then the version page answers with an error.
  Check(zentest::LocalHttpServer::ClosedPortUrl("/generate_204"));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_FALSE(MenuWorld::Shows("m_UpdateMenu"));
  // As a version, 9.9 would be newer and open the panel; the error status must keep the body from
  // being used.
  server.SetResponse(500, "9.9");
  Check(server.Url("/generate_204"));
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(zen::Log::Contains("Error occured: HTTP/1.1 500"));
  EXPECT_FALSE(MenuWorld::Shows("m_UpdateMenu"));
}

TEST(UpdateCheckStart, TheFirstMenuOfTheProcessStartsItAndLaterOnesDoNot) {
  static zentest::LocalHttpServer server;
  server.SetResponse(200, "2.2");
  // Static so that the function given to MenuWorld can use it without a capture. The link has to
  // be in place before the menu loads, because that first menu starts the check by itself.
  static std::string link;
  link = server.Url("/generate_204");
  MenuWorld world([] { GameProps::m_ReachabilityLink = link; });
  zen::WebRequests web;
  world.engine.AddHooks(&web);
  EXPECT_TRUE(MenuController::s_updateCheckStarted);
  const std::string saved = GameProps::m_And_Server_Link;
  GameProps::m_And_Server_Link = server.Url("/AndCP/VersionChecker.php");
  for (int i = 0; i < 400 && !MenuWorld::Shows("m_UpdateMenu"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    world.Frames(1);
  }
  EXPECT_TRUE(MenuWorld::Shows("m_UpdateMenu"));
  const int asked = server.RequestCount();
  world.ReloadMenu();
  world.Seconds(0.5f);
  // Half a second of the reloaded menu without a further request shows that the static flag held
  // the check back.
  EXPECT_EQ(server.RequestCount(), asked);
  EXPECT_FALSE(MenuWorld::Shows("m_UpdateMenu"));
  // web was declared after world and is destroyed first, so the engine must let go of it here.
  world.engine.RemoveHooks(&web);
  GameProps::m_And_Server_Link = saved;
}

}  // namespace
}  // namespace zentoro

namespace zentoro {
namespace {

TEST(SceneFadeIn, AScreenOpensOutOfBlackWithoutTakingPresses) {
  MenuWorld world;  // its first frame has run
  zen::SceneObject* cover = MenuWorld::Find("FadeIn");
  ASSERT_NE(cover, nullptr) << "still fading after the first frame";
  const auto* image = cover->GetComponent<zen::Image>();
  // The fade takes under 0.4 s: nearly opaque after the first frame, between 0.2 and 0.6 after
  // another 0.2 s, and gone 0.2 s later. The image belongs to the cover, so it is not read again
  // after that last step.
  EXPECT_GT(image->color.a, 0.85f);
  EXPECT_FALSE(image->raycastTarget);
  // A tap in the fade still reaches the button under it.
  EXPECT_EQ(zen::UiEventSystem::ButtonAt(MenuWorld::ScreenCentre("Btn_Tournament")),
            MenuWorld::Find("Btn_Tournament")->GetComponent<zen::Button>());
  world.Seconds(0.2f);
  EXPECT_LT(image->color.a, 0.6f);
  EXPECT_GT(image->color.a, 0.2f);
  world.Seconds(0.2f);
  EXPECT_EQ(MenuWorld::Find("FadeIn"), nullptr) << "gone once the scene shows";
  // The same in a match scene.
  world.engine.Scenes().LoadScene(1);
  // The scene change and the first frames of its fade need frames to run, so the cover is looked
  // for after two of them.
  world.Frames(2);
  ASSERT_NE(MenuWorld::Find("FadeIn"), nullptr);
  world.Seconds(0.4f);
  EXPECT_EQ(MenuWorld::Find("FadeIn"), nullptr);
}

}  // namespace
}  // namespace zentoro
