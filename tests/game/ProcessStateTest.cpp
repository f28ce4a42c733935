// The game suites' main puts the process back to a fresh start around every test; here one
// test leaves a mess of the kinds a test may leave, and the reset clears each.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "game/economy/InventoryController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/services/GameSettings.h"
#include "sdk/ads/AdNetwork.h"
#include "support/ProcessState.h"
#include "support/TempDir.h"

namespace {

using zentoro::GameProps;
using zentoro::InventoryController;

TEST(ProcessState, EveryKindOfLeftoverIsGoneAfterTheReset) {
  zen::Random::Seed(zen::Random::kDefaultSeed);
  // The first draw after the default seed is kept as the expected value. The same draw is made
  // after the reset, so a single extra draw in between would make the two differ.
  const float firstDraw = zen::Random::Value();
  zentest::TempDir dir;
  int saves = 0;

  zen::Log::Line("left behind");
  zen::Input::PointerDown({10, 10});
  zen::Random::Seed(99);
  // The save below goes into this test's own folder, so the override has to be set before it.
  zen::DataFolder::SetOverride(dir.Path());
  zensdk::AdNetwork::Start("id", 0);
  GameProps::m_IsPaused = true;
  GameProps::m_GameOver = true;
  GameProps::m_StoreGamesLink_Android = "https://example.org/";
  InventoryController::m_ObsCoins = 77;
  InventoryController::m_IsInventoryLoaded = true;
  InventoryController::AddSaveListener([&saves](InventoryController::SaveEvent) { ++saves; });
  ASSERT_TRUE(InventoryController::Save());
  const int heard = saves;
  // If the listener had heard nothing here, the unchanged count at the end would prove nothing.
  ASSERT_GT(heard, 0);
  zentoro::GameSettings changed = zentoro::GameSettings::Current();
  changed.publisherId = "someone else";
  changed.Apply();
  // Any address that is not null will do, because the test only compares the pointer with null
  // afterwards.
  zentoro::GameLogic::instance = reinterpret_cast<zentoro::GameLogic*>(&saves);

  zentest::ProcessState::ResetAll();

  EXPECT_TRUE(zen::Log::Lines().empty());
  EXPECT_FALSE(zen::Input::GetMouseButton(0));
  EXPECT_EQ(zen::Random::Value(), firstDraw);
  EXPECT_FALSE(zen::DataFolder::HasOverride());
  EXPECT_FALSE(zensdk::AdNetwork::Started());
  EXPECT_FALSE(GameProps::m_IsPaused);
  EXPECT_FALSE(GameProps::m_GameOver);
  EXPECT_EQ(GameProps::m_StoreGamesLink_Android, "");
  EXPECT_EQ(static_cast<int>(InventoryController::m_ObsCoins), 0);
  EXPECT_FALSE(InventoryController::m_IsInventoryLoaded);
  EXPECT_EQ(zentoro::GameSettings::Current().publisherId, "");
  EXPECT_EQ(zentoro::GameLogic::instance, nullptr);
  // A listener of a finished test hears no more saves.
  zen::DataFolder::SetOverride(dir.Path());
  // The reset cleared the loaded flag, and Save refuses to store a record that has not been
  // loaded. Setting the flag by hand lets this save go through, so a count that stays at `heard`
  // means the listener is gone and not that nothing was saved.
  InventoryController::m_IsInventoryLoaded = true;
  EXPECT_TRUE(InventoryController::Save());
  EXPECT_EQ(saves, heard);
}

}  // namespace
