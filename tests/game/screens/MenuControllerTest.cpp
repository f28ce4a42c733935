#include <gtest/gtest.h>

#include "content/GameBuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "support/FrameDriver.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// The real main-menu scene of the game, in a data folder of its own.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::SetEcho(false);
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    zen::Application::ClearQuit();
    IC::ResetForTests();
    GameProps::m_GameType = GameType::Tournament;
    engine_.Scenes().SetBuildList(MakeBuildList());
    engine_.Scenes().LoadSceneImmediately(0);
    driver_.Frames(1);
  }
  void TearDown() override {
    IC::ResetForTests();
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    zen::DataFolder::ClearOverride();
    zen::Application::ClearQuit();
    zen::Log::SetEcho(true);
  }
  static void Press(const std::string& button) {
    zen::SceneObject* o = zen::Scene::Active().Find(button);
    ASSERT_NE(o, nullptr) << button;
    ASSERT_TRUE(o->GetComponent<zen::Button>()->Click()) << button;
  }
  static std::string Record() { return zen::ObscuredPrefs::Get().GetString(IC::kRecordKey); }

  zentest::TempDir dir_;
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
};

TEST_F(Menu, AModeButtonStartsThatModeInTheEquippedStadiumOnceTheClickHasSounded) {
  struct Case {
    const char* button;
    GameType mode;
  };
  const Case cases[] = {{"Btn_Practice", GameType::Practice},
                        {"Btn_TimeAttack", GameType::TimeAttack},
                        {"Btn_Tournament", GameType::Tournament},
                        {"Btn_HowTo", GameType::Tutorial}};
  // The player owns and uses the third stadium: its match scene has build index 3.
  IC::m_PlayerData.m_Stadiums[0].m_IsEquiped = false;
  IC::m_PlayerData.m_Stadiums[2].m_IsPurchased = true;
  IC::m_PlayerData.m_Stadiums[2].m_IsEquiped = true;
  for (const Case& c : cases) {
    engine_.Scenes().LoadSceneImmediately(0);
    GameProps::m_GameType =
        c.mode == GameType::Practice ? GameType::TimeAttack : GameType::Practice;
    driver_.Frames(1);
    float click = ButtonClick::Length();
    ASSERT_GT(click, 0.0f);
    Press(c.button);
    EXPECT_NE(GameProps::m_GameType, c.mode) << c.button << ": not before the click has sounded";
    driver_.Seconds(click + 0.05f);
    EXPECT_EQ(GameProps::m_GameType, c.mode) << c.button;
    EXPECT_TRUE(zen::Scene::Active().Find("m_LoadingMenu")) << c.button;
    driver_.Seconds(0.25f);
    EXPECT_EQ(zen::Scene::Active().BuildIndex(), 3) << c.button;
  }
  EXPECT_EQ(zen::PlainPrefs::Get().GetString("FirstLaunch"), "false");  // written by the tutorial
}

TEST_F(Menu, TheSoundSwitchTogglesItsFacesAndSavesEachTime) {
  ASSERT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(zen::Scene::Active().Find("m_SoundOn"));
  Press("Btn_SoundUpdate");
  driver_.Seconds(ButtonClick::Length() + 0.05f);
  EXPECT_FALSE(IC::m_SoundOption);
  EXPECT_FALSE(zen::Scene::Active().Find("m_SoundOn"));
  EXPECT_TRUE(zen::Scene::Active().Find("m_SoundOff"));
  EXPECT_NE(Record().find("\"m_SoundOption\":false"), std::string::npos);
  Press("Btn_SoundUpdate");
  driver_.Seconds(ButtonClick::Length() + 0.05f);
  EXPECT_TRUE(IC::m_SoundOption);
  EXPECT_TRUE(zen::Scene::Active().Find("m_SoundOn"));
  EXPECT_NE(Record().find("\"m_SoundOption\":true"), std::string::npos);
}

TEST_F(Menu, ReturningToTheMenuMakesNoSecondSoundBank) {
  SoundController* bank = SoundController::instance;
  ASSERT_NE(bank, nullptr);
  engine_.Scenes().LoadScene(1);
  driver_.Frames(2);
  engine_.Scenes().LoadScene("mainMenu");
  driver_.Frames(2);
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
  EXPECT_EQ(zen::Scene::Active().FindAllWithTag("SoundController").size(), 1u);
  EXPECT_EQ(SoundController::instance, bank);
}

TEST_F(Menu, TheCoinBalanceShowsAndTheBackKeyQuits) {
  IC::m_ObsCoins = 120;
  MenuController::instance->UpdateCoins();
  driver_.Frames(1);
  zen::SceneObject* coins = zen::Scene::Active().Find("m_CoinsTxt");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetComponent<zen::Text>()->text, "120");
  EXPECT_FALSE(zen::Application::QuitRequested());
  driver_.Escape();
  EXPECT_TRUE(zen::Application::QuitRequested());
}

}  // namespace
}  // namespace zentoro
