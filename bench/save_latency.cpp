// Time of one InventoryController::Save with the full catalogue's record, including the
// write to disk (temporary file, flush, rename, and the same for the backup copy).
// Usage: save_latency [FOLDER]   (default: a fresh folder under the system temp folder; the
// figure depends on the file system it lives on, so try the one the player's data is on).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/catalogue/Catalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "game/economy/InventoryController.h"

using zentoro::Catalogue;
using zentoro::InventoryController;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path folder;
  bool ownFolder = argc < 2;
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "zentoro-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      return 1;
    }
    folder = pattern;
  } else {
    folder = argv[1];
  }
  zen::Log::SetEcho(false);
  zen::DataFolder::SetOverride(folder);
  zen::ObscuredPrefs::Reopen();
  InventoryController::SetPrices(Catalogue::BallPrices(), Catalogue::StadiumPrices(),
                                 Catalogue::GuardPrices());
  InventoryController::Load();

  constexpr int kRuns = 1000;
  std::vector<double> us;
  us.reserve(kRuns);
  for (int i = 0; i < kRuns; ++i) {
    InventoryController::m_ObsCoins = i;  // every save writes a different record
    auto t0 = std::chrono::steady_clock::now();
    InventoryController::Save();
    auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("save_latency_median_us %.1f\n", us[us.size() / 2]);
  std::printf("save_latency_p95_us %.1f\n", us[us.size() * 95 / 100]);
  std::printf("save_record_bytes %zu\n",
              zen::ObscuredPrefs::Get().GetString(InventoryController::kRecordKey).size());
  std::printf("save_failures_logged %zu\n", zen::Log::Lines().size());

  zen::ObscuredPrefs::Reopen();
  zen::DataFolder::ClearOverride();
  if (ownFolder) fs::remove_all(folder);
  return 0;
}
