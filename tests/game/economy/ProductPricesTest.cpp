/*
 * Checks that creating a price component is what fills the inventory record, and that this happens
 * once per game. The first component hands its three price lists to the static inventory state and
 * loads the record; a later one finds the inventory loaded and leaves prices, items and coins
 * alone. Each test gets a private data folder, so the record is built from the prices rather than
 * from an earlier save.
 */
#include "game/economy/ProductPrices.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

class ProductPricesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
  }
  // Declared before the engine, so it is destroyed after it and the folder outlives whatever the
  // engine does while shutting down.
  zentest::TempDir dir_;
  zen::Engine engine_;
};

TEST_F(ProductPricesTest, TheFirstOneLoadsTheRecordFromItsPricesAndEveryOneRemovesItself) {
  zen::Scene& scene = zen::Scene::Active();
  zen::SceneObject& first = Catalogue::AddProductPrices(scene);
  EXPECT_TRUE(IC::m_IsInventoryLoaded);
  EXPECT_EQ(IC::m_BallsPrice, Catalogue::BallPrices());
  EXPECT_EQ(IC::m_StadiumsPrice, Catalogue::StadiumPrices());
  EXPECT_EQ(IC::m_ObstaclesPrice, Catalogue::GuardPrices());
  ASSERT_EQ(IC::m_PlayerData.m_Balls.size(), 40u);
  ASSERT_EQ(IC::m_PlayerData.m_Stadiums.size(), 4u);
  ASSERT_EQ(IC::m_PlayerData.m_Obstacles.size(), 8u);
  EXPECT_TRUE(zen::ObscuredPrefs::Get().HasKey(IC::kRecordKey));
  zen::ObjectRef firstRef = first.Handle();

  // A later scene's copy with other prices changes nothing.
  IC::m_ObsCoins = 77;
  // Coins were set to 77 in memory only, so a second load would replace them with the stored
  // amount, and one-entry price lists would shrink the 40 balls.
  zen::SceneObject& second = scene.CreateObject("ProductPrices");
  second.AddComponent<ProductPrices>(std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{3});
  zen::ObjectRef secondRef = second.Handle();
  EXPECT_EQ(IC::m_BallsPrice, Catalogue::BallPrices());
  EXPECT_EQ(IC::m_PlayerData.m_Balls.size(), 40u);
  EXPECT_EQ(int(IC::m_ObsCoins), 77);

  // Removal shows after a frame. The handles were taken beforehand because the plain references no
  // longer point at live objects from here on.
  engine_.Frame(1.0f / 60);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(scene.FindIncludingInactive("ProductPrices"), nullptr);
}

}  // namespace
}  // namespace zentoro
