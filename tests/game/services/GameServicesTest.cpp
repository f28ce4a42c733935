/*
 * Opens the achievement and leaderboard screens from the menu and compares their rows, as text,
 * with best scores set by the test. The desktop services are installed before the menu is built
 * and removed after it is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/services/DesktopServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryController.h"
#include "game/services/GameSettings.h"
#include "tests/game/MenuWorld.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// The menu with the desktop services the game installs, signed in to the local profile.
class GameServicesScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are copied before the services are installed and applied again last, so a
    // change made in between does not reach later tests.
    saved_ = GameSettings::Current();
    DesktopServices::Install();
    menu_ = std::make_unique<zentest::MenuWorld>();
  }
  void TearDown() override {
    menu_.reset();
    DesktopServices::Remove();
    saved_.Apply();
  }
  // Each row of the shown screen: its title followed by its value.
  static std::vector<std::string> Rows(const std::string& screen) {
    std::vector<std::string> rows;
    zen::SceneObject* root = zen::Scene::Active().Find(screen);
    if (!root) return rows;
    auto texts = root->GetComponentsInChildren<zen::Text>();
    // A title is a text on an object named "Row", and its value is the text right after it in
    // child order. Stopping one short of the end keeps the i + 1 access in range.
    for (size_t i = 0; i + 1 < texts.size(); ++i)
      if (texts[i]->Object().Name() == "Row")
        rows.push_back(texts[i]->text + " " + texts[i + 1]->text);
    return rows;
  }
  GameSettings saved_;
  std::unique_ptr<zentest::MenuWorld> menu_;
};

TEST_F(GameServicesScreens, TheScreensShowWhatTheBestScoresHaveEarned) {
  IC::m_ObsTourHighScore = 30;
  IC::m_ObsTimeHighScore = 12;
  ASSERT_TRUE(zentest::MenuWorld::Press("Btn_ShowAchievements"));
  // The percentages are score over target: 30 of 50 is 60%, 30 of 100 is 30%, and the time score
  // 12 of 25 is 48%.
  EXPECT_EQ(Rows("GameServicesAchievements"),
            (std::vector<std::string>{"First Goal UNLOCKED", "Beginner UNLOCKED",
                                      "So Close UNLOCKED", "Professional UNLOCKED", "Bullseye 48%",
                                      "Golden Feet 60%", "Legend 30%"}));
  ASSERT_TRUE(zentest::MenuWorld::Press("Btn_CloseGameServices"));
  ASSERT_TRUE(zentest::MenuWorld::Press("Btn_ShowLeaderboards"));
  auto boards = Rows("GameServicesLeaderboards");
  ASSERT_EQ(boards.size(), 4u);
  EXPECT_EQ(boards[0], "Tournament ");
  EXPECT_NE(boards[1].find(" 30"), std::string::npos) << boards[1];
  EXPECT_EQ(boards[2], "Time Attack ");
  EXPECT_NE(boards[3].find(" 12"), std::string::npos) << boards[3];
}

}  // namespace
}  // namespace zentoro
