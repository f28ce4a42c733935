#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.h"
#include "content/GameBuildList.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameProps.h"
#include "game/screens/MenuController.h"
#include "game/services/GameSettings.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempDir.h"

namespace {

using zentoro::GameHost;

bool Listed(const nlohmann::ordered_json& dump, const std::string& panel) {
  for (const auto& p : dump["visible"])
    if (p == panel) return true;
  return false;
}

// The main menu as the game starts it, house ad included (it opens over the menu shortly
// after the start when the network is there), with a finger on the UI.
class DumpPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::DataFolder::SetOverride(data_.Path());
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    zentoro::InventoryController::ResetForTests();
    zentoro::GameSettings::Load();  // the offers the house ad shows, as the game starts
    zentoro::GameProps::m_ReachabilityLink.clear();  // no update check leaves the machine
    shownBefore_ = zentoro::MenuController::s_crossPromoDisplayed;
    zentoro::MenuController::s_crossPromoDisplayed = false;
    zentoro::MenuController::s_updateCheckStarted = false;
    zen::NetworkReachability::SetOverride(zen::Reachability::ReachableViaLocalAreaNetwork);
    engine_.Scenes().SetBuildList(zentoro::MakeBuildList());
    engine_.Scenes().LoadSceneImmediately(0);
    driver_.Frames(1);
  }
  void TearDown() override {
    zentoro::MenuController::s_crossPromoDisplayed = shownBefore_;
    zentoro::InventoryController::ResetForTests();
  }
  void Tap(const std::string& name) {
    zen::SceneObject* o = zen::Scene::Active().Find(name);
    ASSERT_NE(o, nullptr) << name;
    const glm::vec2 at = zen::UiLayout::ScreenBox(*o).Center();
    driver_.Press(at);
    driver_.Release(at);
    driver_.Seconds(0.5f);  // the click's sound, then the button's action
  }

  bool shownBefore_ = false;
  zentest::TempDir data_;
  zen::Engine engine_;
  zen::UiEventSystem events_{engine_.Hooks()};
  zentest::FrameDriver driver_{engine_};
};

// The house ad's offer wall takes every press over the menu: a script's dump lists it among
// the shown panels, so a tap that reaches nothing under it has its reason in the dump.
TEST_F(DumpPanels, TheHouseAdOverTheMenuIsListedUntilItIsClosed) {
  driver_.Seconds(1.5f);
  ASSERT_NE(zen::Scene::Active().Find("OfferWall"), nullptr) << "the house ad opened";
  nlohmann::ordered_json open = GameHost::State();
  EXPECT_TRUE(Listed(open, "OfferWall")) << open["visible"];
  EXPECT_TRUE(Listed(open, "m_Menu")) << open["visible"];

  Tap("Btn_ActionClose");
  ASSERT_EQ(zen::Scene::Active().Find("OfferWall"), nullptr) << "the close button closed it";
  nlohmann::ordered_json closed = GameHost::State();
  EXPECT_FALSE(Listed(closed, "OfferWall")) << closed["visible"];
  EXPECT_TRUE(Listed(closed, "m_Menu")) << closed["visible"];
}

}  // namespace
