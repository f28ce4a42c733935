// The soak: a bot plays thousands of shots headless across the four modes with random swipes
// (any speed, length and bow, wild ones too) and random restarts; after every shot the game's
// invariants hold and the stored record loads; resident memory stays flat after warm-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "content/GameBuildList.h"
#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/economy/InventoryController.h"
#include "game/economy/PlayerDataJson.h"
#include "game/economy/RecordRepair.h"
#include "game/economy/ShopProdType.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"
#include "game/screens/GameOverController.h"
#include "support/FrameDriver.h"
#include "support/SanitizedBuild.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

using IC = InventoryController;

// Sanitizer builds run a few hundred shots and leave memory unmeasured (the address
// checker holds freed memory back on purpose): the full soak is a release-build figure.
using zentest::kSanitizedBuild;
constexpr int kShots = kSanitizedBuild ? 400 : 10000;
constexpr int kWarmUpShots = kShots / 10;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::Log::Clear();
    zen::DataFolder::SetOverride(dir_.Path());
    zen::ObscuredPrefs::Reopen();
    zen::PlainPrefs::Reopen();
    IC::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(), Catalogue::GuardPrices());
    IC::Load();
    engine_.Scenes().SetBuildList(MakeBuildList());
  }

  void StartMatch(GameType mode) {
    GameProps::m_GameType = mode;
    // Now and then the player has bought and put in use another ball, stadium or guards.
    if (random_() % 4 == 0) Equip();
    engine_.Scenes().LoadSceneImmediately(IC::GetCurrentItem(ShopProdType::Stadium) + 1);
    driver_.Frames(1);
  }
  void Equip() {
    auto pick = [&](std::vector<Item>& list) {
      const size_t k = random_() % list.size();
      for (Item& i : list) i.m_IsEquiped = false;
      list[k].m_IsPurchased = list[k].m_IsEquiped = true;
    };
    pick(IC::m_PlayerData.m_Balls);
    pick(IC::m_PlayerData.m_Stadiums);
    pick(IC::m_PlayerData.m_Obstacles);
    IC::Save();
  }
  // Any swipe a hand could make on the ball, and some no hand should.
  void RandomSwipe(glm::vec2 ball) {
    std::uniform_real_distribution<float> seconds(0.02f, 0.8f), side(-400.0f, 400.0f),
        up(-150.0f, 700.0f), bow(-250.0f, 250.0f);
    driver_.Swipe(ball, ball + glm::vec2(side(random_), up(random_)), seconds(random_),
                  bow(random_));
  }
  // The game's rules after a shot; the first broken one, or empty.
  std::string Broken() {
    if (GameLogic* m = GameLogic::instance) {
      if (m->xpCount < 1 || m->xpCount > 5) return "multiplier " + std::to_string(m->xpCount);
      const int balls = m->currentBallCount;
      if (balls < 0 || balls > 5) return "balls " + std::to_string(balls);
    }
    const RecordRepair::Catalogue catalogue{IC::m_BallsPrice, IC::m_StadiumsPrice,
                                            IC::m_ObstaclesPrice};
    if (std::string p = RecordRepair::Check(IC::m_PlayerData, catalogue); !p.empty()) return p;
    if (IC::m_ObsCoins < 0) return "coins " + std::to_string(static_cast<int>(IC::m_ObsCoins));
    // The stored record, as the next start would read it.
    zen::ObscuredPrefs stored(dir_.Path(), zen::PrefsStore::Access::ReadOnly);
    auto read = PlayerDataJson::Read(stored.GetString(IC::kRecordKey));
    if (read.status != PlayerDataJson::Status::Record || !read.HasAllLists())
      return "the stored record does not load";
    if (std::string p = RecordRepair::Check(read.record, catalogue); !p.empty())
      return "stored: " + p;
    return {};
  }

  zentest::TempDir dir_;
  zen::Engine engine_;
  zentest::FrameDriver driver_{engine_};
  std::mt19937 random_{20261223};
};

TEST_F(Soak, TheInvariantsHoldAfterEveryShotAndMemoryStaysFlat) {
  const std::array<GameType, 4> modes = {GameType::Tutorial, GameType::Practice,
                                         GameType::Tournament, GameType::TimeAttack};
  std::array<int, 4> shotsPerMode{};
  int shots = 0, restarts = 0, matches = 0, idleFrames = 0;
  long warmKiB = 0;
  GameType mode = GameType::Tournament;
  StartMatch(mode);
  while (shots < kShots) {
    GameLogic* match = GameLogic::instance;
    BallController* ball = match ? match->m_LatestBC.Get() : nullptr;
    zen::Camera* camera = zen::Camera::Main();
    const bool over = GameOverController::instance && GameOverController::instance->gameOverMenu &&
                      GameOverController::instance->gameOverMenu->ActiveInHierarchy();
    // A new match when this one is over (result shown, or back at the menu after the
    // tutorial), when nothing happens for a long time, or now and then on a whim.
    if (!match || over || idleFrames > 60 * 30 || (random_() % 400 == 0)) {
      restarts += match && !over;
      ++matches;
      idleFrames = 0;
      mode = modes[random_() % modes.size()];
      StartMatch(mode);
      continue;
    }
    if (!match->bCanPlay || !ball || ball->Kicked() || !camera || GameProps::m_IsPaused ||
        GameProps::m_GameOver) {
      driver_.Frames(1);
      ++idleFrames;
      continue;
    }
    idleFrames = 0;
    // Swipe at once or after the camera settles, like a hurried or a careful player.
    driver_.Frames(static_cast<int>(random_() % 40));
    if (!GameLogic::instance || !GameLogic::instance->m_LatestBC || !match->bCanPlay) continue;
    const glm::vec3 s = camera->WorldToScreenPoint(ball->GetTransform().Position());
    RandomSwipe({s.x, s.y});
    ++shots;
    ++shotsPerMode[static_cast<int>(mode)];
    const std::string broken = Broken();
    ASSERT_EQ(broken, "") << "after shot " << shots << " in mode " << static_cast<int>(mode);
    if (shots == kWarmUpShots) warmKiB = ResidentKiB();
  }
  const long endKiB = ResidentKiB();
  std::cout << "soak: " << shots << " shots (tutorial " << shotsPerMode[0] << ", practice "
            << shotsPerMode[1] << ", tournament " << shotsPerMode[2] << ", time attack "
            << shotsPerMode[3] << ") in " << matches << " matches, " << restarts
            << " restarts mid-match; coins " << static_cast<int>(IC::m_ObsCoins) << "; resident "
            << warmKiB << " KiB after " << kWarmUpShots << " shots, " << endKiB
            << " KiB at the end (" << (endKiB - warmKiB) * 100.0 / warmKiB << "%); "
            << zen::Log::Lines().size() << " log lines\n";
  for (int n : shotsPerMode) EXPECT_GT(n, kShots / 20);
  if (!kSanitizedBuild) {
    EXPECT_LT(endKiB, warmKiB * 105 / 100) << "resident memory grew by more than 5%";
  }
}

}  // namespace
}  // namespace zentoro
