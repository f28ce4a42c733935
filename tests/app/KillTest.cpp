// SIGKILL at random moments of a scripted tournament and of scripted purchases in the shop
// (the game's own main, headless, with its script), and of saves back to back: whatever the
// moment, the next start loads the record and its coins are those of the last save that
// completed, or of the one the kill interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "game/economy/InventoryController.h"
#include "game/economy/RecordRepair.h"
#include "game/economy/ShopProdType.h"
#include "support/SanitizedBuild.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// 50 runs cut short each in the release build; the sanitizer build, several times slower,
// looks for memory faults on the same paths with 20.
constexpr int kRuns = zentest::kSanitizedBuild ? 20 : 50;

// The saves a child reported before it died: "S coins" when a write starts, "D coins" when
// it is on disk.
struct Saves {
  int lastDone;
  std::optional<int> pending;  // started after the last one done
  int done = 0;
};

Saves ReadSaves(const std::string& text, int before) {
  Saves s{before, std::nullopt};
  std::istringstream in(text);
  char kind = 0;
  int coins = 0;
  while (in >> kind >> coins) {
    if (kind == 'S') s.pending = coins;
    if (kind == 'D') {
      s.lastDone = coins;
      s.pending.reset();
      ++s.done;
    }
  }
  return s;
}

// The process-wide state as a fresh process has it, in `folder`.
void FreshProcess(const std::filesystem::path& folder) {
  IC::ResetForTests();
  zen::DataFolder::SetOverride(folder);
  zen::ObscuredPrefs::Reopen();
  zen::PlainPrefs::Reopen();
}

// Runs `body` in a child that reports each save to the parent, kills it after `delay`
// (unless it ended by itself) and returns what it reported.
std::string RunAndKill(const std::filesystem::path& folder, std::chrono::microseconds delay,
                       const std::function<int()>& body, bool& killed) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    zen::Log::SetEcho(false);
    FreshProcess(folder);
    const int out = pipeFds[1];
    IC::AddSaveListener([out](IC::SaveEvent event) {
      if (event == IC::SaveEvent::Failed) return;
      char line[32];
      int n =
          std::snprintf(line, sizeof line, "%c %d\n", event == IC::SaveEvent::Started ? 'S' : 'D',
                        static_cast<int>(IC::m_ObsCoins));
      if (::write(out, line, static_cast<size_t>(n)) != n) ::_exit(4);
    });
    ::_exit(body());
  }
  ::close(pipeFds[1]);
  // Until the moment comes or the child ends by itself, whichever is first.
  const auto deadline = std::chrono::steady_clock::now() + delay;
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  killed = WIFSIGNALED(status);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  ::close(pipeFds[0]);
  return text;
}

class KillDuringPlay : public ::testing::Test {
 protected:
  void SetUp() override { zen::Log::Clear(); }
  // Loads the record as the next start would; the coins, or -1 when it did not load cleanly.
  int LoadAfterKill() {
    FreshProcess(dir.Path());
    zen::Log::Clear();
    IC::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(), Catalogue::GuardPrices());
    IC::Load();
    EXPECT_TRUE(zen::Log::Lines().empty()) << zen::Log::Lines()[0];
    EXPECT_EQ(RecordRepair::Check(IC::m_PlayerData,
                                  {IC::m_BallsPrice, IC::m_StadiumsPrice, IC::m_ObstaclesPrice}),
              "");
    return IC::m_ObsCoins;
  }
  // Kills `body` at random moments up to `longest` until kRuns runs were cut short, and checks
  // the record after each run. A run that ends by itself before its moment came (the machine
  // got quicker than when `longest` was measured) lowers `longest` to 80% of that run.
  // `beforeEachRun`, when given, sets the record up anew before every run.
  void KillAtRandomMoments(std::chrono::microseconds longest, const std::function<int()>& body,
                           const char* what, const std::function<void()>& beforeEachRun = {}) {
    std::mt19937 random(7);
    int coins = LoadAfterKill();  // what the record holds before the first kill
    int runs = 0, killedRuns = 0, savesSeen = 0, interrupted = 0;
    for (; killedRuns < kRuns && runs < 3 * kRuns; ++runs) {
      SCOPED_TRACE(std::string(what) + " run " + std::to_string(runs));
      if (beforeEachRun) {
        beforeEachRun();
        coins = LoadAfterKill();
      }
      bool killed = false;
      const auto moment =
          std::uniform_int_distribution<long>(500, std::max(501L, long(longest.count())))(random);
      const auto start = std::chrono::steady_clock::now();
      const Saves saves =
          ReadSaves(RunAndKill(dir.Path(), std::chrono::microseconds(moment), body, killed), coins);
      if (!killed)
        longest = std::min(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                        (std::chrono::steady_clock::now() - start) * 8 / 10));
      const int loaded = LoadAfterKill();
      if (saves.pending && loaded == *saves.pending) {
        ++interrupted;  // killed between the write and its report: the new record is whole
      } else {
        EXPECT_EQ(loaded, saves.lastDone);
      }
      killedRuns += killed;
      savesSeen += saves.done;
      coins = loaded;
    }
    std::cout << what << ": " << killedRuns << " of " << runs << " runs killed mid-way, "
              << savesSeen << " saves completed, " << interrupted
              << " kills between a write and its report; final coins " << coins << "\n";
    EXPECT_EQ(killedRuns, kRuns) << "too few runs were cut short";
    EXPECT_GT(coins, 0);  // and the saves of the runs added up
  }
  zentest::TempDir dir;
};

TEST_F(KillDuringPlay, AKilledTournamentAlwaysLeavesTheLastCompletedSave) {
  const std::string script = std::string(ZEN_TEST_SCRIPTS) + "/kill_tournaments.txt";
  const auto game = [&] {
    if (::chdir(dir.Path().c_str()) != 0) return 3;  // the script's dumps land there too
    return GameApp::Main({"--headless", "--mode", "tournament", "--seed", "3", "--data-dir",
                          dir.Path().string(), "--content-dir", ZEN_SOURCE_CONTENT, "--script",
                          script});
  };
  // Whole runs first: how long one takes, so the kills spread over all of it (the quickest of
  // three, and the kills within its first 80%, so that most runs are cut short).
  auto length = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    bool killed = true;
    const Saves whole =
        ReadSaves(RunAndKill(dir.Path(), std::chrono::seconds(120), game, killed), 0);
    length = std::min(length, std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - start));
    ASSERT_FALSE(killed) << "the scripted run did not end within two minutes";
    ASSERT_GE(whole.done, 6) << "three tournaments and three sound switches save at least 6 times";
  }
  length = length * 8 / 10;
  KillAtRandomMoments(length, game, "tournament");
}

TEST_F(KillDuringPlay, AKilledPurchaseInTheShopAlwaysLeavesTheLastCompletedSave) {
  // The game from its start, its shop in the main menu bought from by the script's taps.
  // Without offers the house ad stays away from the menu on every machine.
  dir.Write("settings.json", R"({"houseAd": {"offers": {"Percentage": [], "Offers": []}}})");
  const std::string script = std::string(ZEN_TEST_SCRIPTS) + "/kill_purchases.txt";
  const std::string dumped = (dir.Path() / "bought.json").string();
  const auto game = [&] {
    if (::chdir(dir.Path().c_str()) != 0) return 3;  // where the script's dump goes
    return GameApp::Main({"--headless", "--seed", "3", "--data-dir", dir.Path().string(),
                          "--content-dir", ZEN_SOURCE_CONTENT, "--script", script});
  };
  // Before each run: coins to spend and only the first ball, so the script buys balls 1 to 6.
  constexpr int kCoins = 5000;
  const auto fewBalls = [&] {
    FreshProcess(dir.Path());
    IC::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(), Catalogue::GuardPrices());
    IC::Load();
    auto& balls = IC::m_PlayerData.m_Balls;
    for (size_t i = 0; i < balls.size(); ++i)
      balls[i].m_IsPurchased = balls[i].m_IsEquiped = i == 0;
    IC::m_ObsCoins = kCoins;
    ASSERT_TRUE(IC::Save());
    std::filesystem::remove(dumped);
  };
  // Whole runs first: the six purchases happen, and how long a run takes.
  auto length = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    fewBalls();
    const auto start = std::chrono::steady_clock::now();
    bool killed = true;
    const Saves whole =
        ReadSaves(RunAndKill(dir.Path(), std::chrono::seconds(120), game, killed), kCoins);
    length = std::min(length, std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - start));
    ASSERT_FALSE(killed) << "the scripted run did not end within two minutes";
    EXPECT_EQ(whole.done, 7) << "the menu's start saves the sound option, then six purchases";
    const auto& prices = Catalogue::BallPrices();
    EXPECT_EQ(LoadAfterKill(),
              kCoins - (prices[1] + prices[2] + prices[3] + prices[4] + prices[5] + prices[6]));
    EXPECT_EQ(IC::GetCurrentItem(ShopProdType::Ball), 6);
    ASSERT_TRUE(std::filesystem::exists(dumped)) << "the script did not reach its end";
  }
  KillAtRandomMoments(length * 8 / 10, game, "shop purchase", fewBalls);
}

TEST_F(KillDuringPlay, AKilledRunOfBackToBackSavesAlwaysLeavesTheLastCompletedSave) {
  // Saves one after another as fast as the disk takes them, so that most kills land inside a
  // write: a coin grant, then the record's steps of a purchase of the next ball.
  const auto saves = [&] {
    IC::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(), Catalogue::GuardPrices());
    IC::Load();
    auto& balls = IC::m_PlayerData.m_Balls;
    for (int round = 0;; ++round) {
      const size_t next = 1 + static_cast<size_t>(round) % (balls.size() - 1);
      IC::m_ObsCoins += balls[next].m_Price + 7;
      IC::Save();
      IC::m_ObsCoins -= balls[next].m_Price;
      for (Item& b : balls) b.m_IsEquiped = false;
      balls[next].m_IsPurchased = balls[next].m_IsEquiped = true;
      IC::Save();
    }
    return 0;
  };
  KillAtRandomMoments(std::chrono::milliseconds(60), saves, "back-to-back saves");
}

}  // namespace
}  // namespace zentoro
