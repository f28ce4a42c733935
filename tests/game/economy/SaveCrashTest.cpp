#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// The game is killed (power loss, task killer) while it saves: the next start must find
// either the record before that save or the one it was writing, never a broken one.
TEST(SaveCrash, AKillDuringSaveLeavesTheOldOrTheNewRecord) {
  zentest::TempDir dir;
  zen::DataFolder::SetOverride(dir.Path());
  zen::Log::SetEcho(false);
  zen::Log::Clear();

  // Coins written by round r are 1'000'000 * (r + 1) + n for the n-th save of the round.
  constexpr int kRounds = 20;
  int lastCoins = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    IC::ResetForTests();
    zen::ObscuredPrefs::Reopen();  // the store as a new process finds it on disk
    IC::SetPrices(std::vector<int>(40, 100), {0, 500, 1000, 2000}, std::vector<int>(8, 150));
    IC::Load();
    ASSERT_EQ(int(IC::m_ObsCoins), lastCoins);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      const int base = 1'000'000 * (round + 1);
      for (int n = 0;; ++n) {
        IC::m_ObsCoins = base + n;
        IC::m_PlayerData.m_Balls[1 + n % 39].m_IsPurchased = (n & 1) != 0;  // not the one in use
        IC::Save();
        if (n == 0 && write(ready[1], "x", 1) != 1) _exit(3);
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);  // the child has saved once and goes on saving
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + (round * 7) % 23));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    IC::ResetForTests();
    zen::ObscuredPrefs::Reopen();
    // A fresh record would show up as no coins (checked below).
    IC::SetPrices(std::vector<int>(40, 100), {0, 500, 1000, 2000}, std::vector<int>(8, 150));
    ASSERT_TRUE(zen::ObscuredPrefs::Get().HasKey(IC::kRecordKey));
    auto read = PlayerDataJson::Read(zen::ObscuredPrefs::Get().GetString(IC::kRecordKey));
    ASSERT_EQ(read.status, PlayerDataJson::Status::Record);
    ASSERT_TRUE(read.HasAllLists());
    IC::Load();
    EXPECT_EQ(IC::m_PlayerData.m_Balls.size(), 40u);
    EXPECT_FALSE(zen::ObscuredPrefs::Get().HasKey(IC::kUnreadableKey));
    const int coins = IC::m_ObsCoins;
    const int base = 1'000'000 * (round + 1);
    EXPECT_GE(coins, base);  // the child saved at least once before the kill
    EXPECT_LT(coins, base + 1'000'000);
    lastCoins = coins;
  }
  EXPECT_TRUE(zen::Log::Lines().empty()) << zen::Log::Lines()[0];

  IC::ResetForTests();
  zen::ObscuredPrefs::Reopen();
  zen::DataFolder::ClearOverride();
  zen::Log::SetEcho(true);
}

}  // namespace
}  // namespace zentoro
