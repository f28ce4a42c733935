/*
 * Plays real match scenes and checks what the player sees in them: the numbers and ball pictures,
 * the pause menu, the sound switch and the way back to the main menu. The fixture first gives a
 * test a data folder and a loaded record; the test then builds a MatchWorld and reaches the
 * controllers through their static instances. The test itself moves game time on, by frames or
 * seconds, so a press can be examined before, during and after its click sound. Pause state and
 * sound choice are statics of the game, compared here with the objects on screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/PauseMenuController.h"
#include "support/TempDir.h"
#include "tests/game/MatchWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;
using zentest::MatchWorld;

// The click slot of the test sound bank lasts this long.
constexpr float kClick = 0.2f;

// A match scene of the real game in a data folder of its own, with a saved record.
class InGameDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is redirected before the store is reopened, so that the store works inside dir_;
    // StoreFile reads its bytes from there.
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
    // The model is process-wide state, so setting it here also takes back the phone model that the
    // notch test leaves behind.
    zen::DeviceInfo::SetModel("Test desktop");
    IC::ResetForTests();
    IC::SetPrices({0}, {0}, {0});
    // A test that wants a different saved choice changes the statics after this load and before it
    // builds its world.
    IC::Load();
  }

  static GameplayMenuController& Display() { return *GameplayMenuController::instance; }
  static PauseMenuController& PauseMenu() { return *PauseMenuController::instance; }
  // Searches inactive objects too, because buttons such as Btn_HidePause belong to a menu that may
  // be closed at the time.
  static zen::Button& ButtonNamed(const std::string& name) {
    zen::SceneObject* o = zen::Scene::Active().FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<zen::Button>();
  }
  // An unset reference counts as not shown, and an object that is itself on still counts as hidden
  // when a parent is off.
  static bool Shows(const zen::ObjectRef& o) { return o && o->ActiveInHierarchy(); }
  // Balls count from 1. The picture is the first child of Ball_n, and that child is what HideBall
  // and ShowBall switch, while Ball_n itself stays active.
  static zen::SceneObject& BallPicture(int n) {
    return Display()
        .ballCounter->transform.Find("Ball_" + std::to_string(n))
        ->GetChild(0)
        ->Object();
  }
  // The obscured file's bytes: every write enciphers afresh, so a change means a save.
  std::string StoreFile() const { return dir_.Read(zen::ObscuredPrefs::kFileName); }

  zentest::TempDir dir_;
};

TEST_F(InGameDisplay, ShowsNumbersAsThePlayerReadsThem) {
  MatchWorld world;
  GameplayMenuController& d = Display();
  d.SetMP(1);
  EXPECT_EQ(d.txt_MP->GetText(), "1X");
  d.SetMP(5);
  EXPECT_EQ(d.txt_MP->GetText(), "5X");
  d.SetScore(0);
  EXPECT_EQ(d.txt_Score->GetText(), "0");
  d.SetScore(1234);
  EXPECT_EQ(d.txt_Score->GetText(), "1234");
  struct Case {
    float time;
    const char* shows;
  };
  // The clock shows whole seconds with the fraction cut off, not rounded: 59.99 gives 59. There is
  // no minutes form, so 60 stays 60. A time below zero shows 0 and not a minus sign, and 1e12, too
  // large for an int, stops at the largest one.
  const Case clock[] = {{0.4f, "0"}, {59.99f, "59"}, {60.0f, "60"},
                        {5.0f, "5"}, {-0.7f, "0"},   {1e12f, "2147483647"}};
  for (const Case& c : clock) {
    SCOPED_TRACE(c.time);
    d.SetTime(c.time);
    EXPECT_EQ(d.txt_Time->GetText(), c.shows);
  }
}

TEST_F(InGameDisplay, TheBallCounterShowsOnePicturePerBallLeft) {
  MatchWorld world;
  GameplayMenuController& d = Display();
  d.ShowTimeCounter();
  EXPECT_TRUE(Shows(d.timeCounter));
  EXPECT_FALSE(Shows(d.ballCounter));
  // With the five pictures switched off beforehand, the check after ShowBallCounter proves that it
  // brings them back, rather than finding them still on from the start.
  for (int n = 1; n <= 5; ++n) d.HideBall(n);

  d.ShowBallCounter();
  EXPECT_TRUE(Shows(d.ballCounter));
  EXPECT_FALSE(Shows(d.timeCounter));
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(BallPicture(n).ActiveInHierarchy()) << n;

  // Hiding ball 3 must leave its holder and both neighbours alone, which also catches a count that
  // is off by one.
  d.HideBall(3);
  EXPECT_FALSE(BallPicture(3).ActiveSelf());
  EXPECT_TRUE(Display().ballCounter->transform.Find("Ball_3")->Object().ActiveInHierarchy());
  EXPECT_TRUE(BallPicture(2).ActiveSelf());
  EXPECT_TRUE(BallPicture(4).ActiveSelf());
  d.ShowBall(3);
  EXPECT_TRUE(BallPicture(3).ActiveSelf());
  d.HideBall(0);  // no such ball: nothing happens
  d.HideBall(6);

  d.HideCounters();
  EXPECT_FALSE(Shows(d.m_StatPanel));
  EXPECT_FALSE(Shows(d.ballCounter));
  EXPECT_FALSE(Shows(d.timeCounter));
}

TEST_F(InGameDisplay, OnANotchPhoneTheTwoTopGroupsSitOneHundredUnitsLower) {
  glm::vec3 plain[3];
  {
    // This world lives in a block of its own, so it is gone before the model changes and the
    // second match is built. Its positions are the measure for the notch layout.
    MatchWorld world;
    zen::Transform& menu = Display().gameplayMenu->transform;
    plain[0] = menu.GetChild(0)->LocalPosition();
    plain[1] = menu.GetChild(1)->LocalPosition();
    plain[2] = menu.Find("Btn_Pause")->LocalPosition();
  }
  // Set before the next world is built, because the shift is made while the scene starts. A group
  // at height y then sits at y - 100, with x and z unchanged.
  zen::DeviceInfo::SetModel("iPhone10,6");
  MatchWorld world;
  zen::Transform& menu = Display().gameplayMenu->transform;
  EXPECT_EQ(menu.GetChild(0)->LocalPosition(), plain[0] - glm::vec3(0, 100, 0));
  EXPECT_EQ(menu.GetChild(1)->LocalPosition(), plain[1] - glm::vec3(0, 100, 0));
  EXPECT_EQ(menu.Find("Btn_Pause")->LocalPosition(), plain[2]);
  world.Frames(3);  // once, before the first frame only
  EXPECT_EQ(menu.GetChild(0)->LocalPosition(), plain[0] - glm::vec3(0, 100, 0));
}

TEST_F(InGameDisplay, ThePauseButtonStopsAtOnceAndOpensTheMenuWhenTheClickHasSounded) {
  MatchWorld world({.soundBank = true});
  zen::UiEventSystem events(world.engine.Hooks());
  PauseMenuController& p = PauseMenu();
  ASSERT_FALSE(Shows(p.m_PauseMenu));
  zen::Button& pause = ButtonNamed("Btn_Pause");
  // A finger on the button: nothing of the display lies over it.
  const glm::vec2 at = zen::UiLayout::ScreenBox(pause.Object()).Center();
  world.driver.Press(at);
  world.driver.Release(at);
  world.Frames(1);
  // One frame after the press the match is already paused; the menu itself still waits for the
  // click to end.
  EXPECT_TRUE(GameProps::m_IsPaused);
  EXPECT_TRUE(SoundController::instance->m_ButtonClick->m_AudioSource->IsPlaying());
  world.Seconds(kClick * 0.5f);
  EXPECT_FALSE(Shows(p.m_PauseMenu));
  // A second press while the menu is opening opens it once more, to the same effect.
  ASSERT_TRUE(pause.Click());
  // About 0.1 s had passed at the second press, so this brings the total to roughly 0.22 s: past
  // the first click's 0.2 s, but short of the second one's end at about 0.3 s. The menu is
  // therefore open through the first press.
  world.Seconds(kClick * 0.6f);
  EXPECT_TRUE(Shows(p.m_PauseMenu));
  world.Seconds(kClick);
  EXPECT_TRUE(Shows(p.m_PauseMenu));
  EXPECT_TRUE(GameProps::m_IsPaused);
  // By now the second opening has run as well, and no delayed call may be left that could open the
  // menu again after a resume.
  EXPECT_FALSE(p.IsInvoking());

  // The open menu covers the pause button.
  EXPECT_NE(zen::UiEventSystem::ButtonAt(at), &pause);

  // Resume, again after the click.
  zen::Button& resume = ButtonNamed("Btn_HidePause");
  EXPECT_EQ(zen::UiEventSystem::ButtonAt(zen::UiLayout::ScreenBox(resume.Object()).Center()),
            &resume);
  // Resuming works the other way round from pausing: the match stays paused with its menu up while
  // the click sounds, and both end together afterwards.
  ASSERT_TRUE(resume.Click());
  world.Frames(1);
  EXPECT_TRUE(GameProps::m_IsPaused);
  EXPECT_TRUE(Shows(p.m_PauseMenu));
  world.Seconds(kClick + 0.05f);
  EXPECT_FALSE(GameProps::m_IsPaused);
  EXPECT_FALSE(Shows(p.m_PauseMenu));
}

TEST_F(InGameDisplay, WhilePausedTheClockStandsStill) {
  MatchWorld world({.mode = GameType::TimeAttack, .soundBank = true});
  ASSERT_TRUE(world.UntilCanPlay());
  const std::string before = Display().txt_Time->GetText();
  ButtonNamed("Btn_Pause").Click();
  // Three seconds are enough to change a figure shown in whole seconds, so equal texts mean that
  // the clock stood still.
  world.Seconds(3.0f);
  EXPECT_EQ(Display().txt_Time->GetText(), before);
}

// The app going to the background (the window loses focus or is minimised) during a match
// pauses it as the pause button would, at once; coming back leaves the menu open. Where there
// is no pause button (the tutorial) or the match is over, it changes nothing.
struct BackgroundCase {
  GameType mode;
  // When true, the match is ended through GameOver before the app goes to the background.
  bool over;
  // The expected result, used for the pause flag and the menu alike, both during the background
  // time and after the return.
  bool pauses;
};

TEST_F(InGameDisplay, GoingToTheBackgroundOpensThePauseMenuAndComingBackLeavesItOpen) {
  const BackgroundCase cases[] = {{GameType::TimeAttack, false, true},
                                  {GameType::Tournament, false, true},
                                  {GameType::Practice, false, true},
                                  {GameType::Tutorial, false, false},
                                  {GameType::TimeAttack, true, false}};
  for (const BackgroundCase& c : cases) {
    MatchWorld world({.mode = c.mode, .soundBank = true});
    ASSERT_TRUE(world.UntilCanPlay());
    world.Seconds(0.5f);
    if (c.over) world.Logic().GameOver();
    const float clock = world.Logic().currentTime;
    world.engine.SetApplicationPaused(true);
    // No frame runs between the call and these checks, so the pause has to take effect inside
    // SetApplicationPaused, without waiting for a click sound.
    EXPECT_EQ(GameProps::m_IsPaused, c.pauses) << GameTypeName(c.mode);
    EXPECT_EQ(Shows(PauseMenu().m_PauseMenu), c.pauses) << GameTypeName(c.mode);
    world.Seconds(2.0f);
    world.engine.SetApplicationPaused(false);
    world.Seconds(0.5f);
    EXPECT_EQ(Shows(PauseMenu().m_PauseMenu), c.pauses) << GameTypeName(c.mode);
    EXPECT_EQ(GameProps::m_IsPaused, c.pauses) << GameTypeName(c.mode);
    if (c.mode == GameType::TimeAttack && c.pauses) {
      EXPECT_FLOAT_EQ(world.Logic().currentTime, clock) << "the clock ran on in the background";
    }
  }
}

TEST_F(InGameDisplay, TheSoundSwitchPressedTwiceRestoresTheChoiceAndSavesEachTime) {
  MatchWorld world({.soundBank = true});
  PauseMenuController& p = PauseMenu();
  SoundProperties& music = *SoundController::instance->m_InGame;
  ButtonNamed("Btn_Pause").Click();
  world.Seconds(kClick + 0.05f);
  ASSERT_TRUE(Shows(p.m_SoundOn));
  ASSERT_FALSE(Shows(p.m_SoundOff));
  zen::Button& sound = ButtonNamed("Btn_SoundUpdate");

  std::string file = StoreFile();
  sound.Click();
  world.Frames(1);
  EXPECT_EQ(StoreFile(), file) << "the switch waits for the click";
  world.Seconds(kClick);
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_FALSE(Shows(p.m_SoundOn));
  EXPECT_TRUE(Shows(p.m_SoundOff));
  EXPECT_EQ(music.m_AudioSource->Volume(), 0.0f);
  EXPECT_NE(StoreFile(), file);
  // The new bytes become the measure for the second press. That press restores the first choice,
  // yet the file must differ once more, since every save enciphers afresh.
  file = StoreFile();
  auto stored = PlayerDataJson::Read(zen::ObscuredPrefs::Get().GetString(IC::kRecordKey));
  EXPECT_FALSE(stored.record.m_SoundOption);

  sound.Click();
  world.Seconds(kClick + 0.05f);
  EXPECT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(Shows(p.m_SoundOn));
  EXPECT_FALSE(Shows(p.m_SoundOff));
  EXPECT_GT(music.m_AudioSource->Volume(), 0.0f);
  EXPECT_NE(StoreFile(), file);
  stored = PlayerDataJson::Read(zen::ObscuredPrefs::Get().GetString(IC::kRecordKey));
  EXPECT_TRUE(stored.record.m_SoundOption);
}

TEST_F(InGameDisplay, TheSwitchStartsAtTheSavedChoice) {
  // Changed before the world exists, so that the switch has to pick its face from this value as
  // the scene starts.
  IC::m_SoundOption = false;
  MatchWorld world;
  // ActiveSelf reads a face's own state, which can be checked although the pause menu has not been
  // opened.
  EXPECT_FALSE(PauseMenu().m_SoundOn->ActiveSelf());
  EXPECT_TRUE(PauseMenu().m_SoundOff->ActiveSelf());
  EXPECT_FALSE(IC::m_SoundOption);
}

TEST_F(InGameDisplay, TheMenuControlLeavesTheMatchAfterTheClick) {
  MatchWorld world({.soundBank = true});
  ButtonNamed("Btn_Pause").Click();
  world.Seconds(kClick + 0.05f);
  ASSERT_TRUE(ButtonNamed("Btn_LoadMenu").Click());
  world.Frames(1);
  // During the click the match scene is still the active one, but the loading object is already
  // present; the switch to MainMenu follows once the click is over.
  EXPECT_EQ(zen::Scene::Active().Name(), "Stadium_1");
  EXPECT_TRUE(zen::Scene::Active().Find("Loading") != nullptr);
  world.Seconds(kClick + 0.1f);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

}  // namespace
}  // namespace zentoro
