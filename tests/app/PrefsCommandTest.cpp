/*
 * Calls RunPrefsCommand in process with lists of words and checks the exit code and the text on
 * both output streams. The fixture's Run adds a temporary data folder to the words and captures
 * the streams, so a test reads as a series of commands on one folder. Several tests also look past
 * the command, at the files on disk, the plain store object or InventoryController loading the
 * record. The stores are process-wide, so a test that uses one directly first points DataFolder at
 * its own folder and reopens the store.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "game/economy/InventoryController.h"
#include "support/TempDir.h"

namespace zentoro {
namespace {

// Result of one command. The tests expect code 0 for success, 1 for a key that is not there or a
// folder that cannot be used, and 2 for bad usage.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class PrefsCommand : public ::testing::Test {
 protected:
  // Runs the command with `words` and the test's data folder appended.
  Outcome Run(std::vector<std::string> words, bool withDir = true) {
    // The folder goes last, so words that contain "--" need withDir false and must name the folder
    // themselves, before the "--".
    if (withDir) {
      words.push_back("--data-dir");
      words.push_back(dir_.Path().string());
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = RunPrefsCommand(words);
    // The streams are read only after the command has returned. Taking the captured text also ends
    // the capture, which the next Run needs, as gtest allows one capture per stream at a time.
    Outcome o{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return o;
  }

  zentest::TempDir dir_;
};

TEST_F(PrefsCommand, SetGetAndDeleteAKeyOfTheObscuredStore) {
  Outcome set = Run({"set", "Greeting", "hello world"});
  EXPECT_EQ(set.code, 0) << set.err;
  EXPECT_EQ(set.out, "");

  Outcome get = Run({"get", "Greeting"});
  EXPECT_EQ(get.code, 0) << get.err;
  EXPECT_EQ(get.out, "hello world\n");
  // Enciphered on disk: the value is not in the file as text.
  EXPECT_EQ(dir_.Read(zen::ObscuredPrefs::kFileName).find("hello world"), std::string::npos);

  Outcome del = Run({"delete", "Greeting"});
  EXPECT_EQ(del.code, 0) << del.err;
  Outcome gone = Run({"get", "Greeting"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_EQ(gone.out, "");
  EXPECT_NE(gone.err.find("no key \"Greeting\""), std::string::npos) << gone.err;
  // Deleting an absent key is reported as a failure, not passed over.
  EXPECT_EQ(Run({"delete", "Greeting"}).code, 1);
}

TEST_F(PrefsCommand, PlainAndObscuredStoresAreSeparate) {
  ASSERT_EQ(Run({"set", "FirstLaunch", "false", "--plain"}).code, 0);
  EXPECT_EQ(Run({"get", "FirstLaunch"}).code, 1);
  // Here --plain comes before the action, above it came last: both positions must work.
  Outcome plain = Run({"--plain", "get", "FirstLaunch"});
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(plain.out, "false\n");
  EXPECT_NE(dir_.Read(zen::PlainPrefs::kFileName).find("FirstLaunch"), std::string::npos);
}

TEST_F(PrefsCommand, PrintsIntegersThatTheStoreHolds) {
  // The override comes before Reopen so that the store opens on this test's folder. The number is
  // stored with SetInt, not with the command's set, to cover get on a value that is not text.
  zen::DataFolder::SetOverride(dir_.Path());
  zen::PlainPrefs::Reopen();
  zen::PlainPrefs::Get().SetInt("Volume", -7);
  Outcome get = Run({"get", "Volume", "--plain"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "-7\n");
}

// The second ball is the equipped one, so the current ball must come out as index 1.
TEST_F(PrefsCommand, ASeededRecordIsWhatTheGameLoads) {
  const std::string record =
      R"({"m_Balls":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":false},)"
      R"({"m_Price":50,"m_IsPurchased":true,"m_IsEquiped":true}],)"
      R"("m_Stadiums":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
      R"("m_Obstacles":[{"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":true}],)"
      R"("m_Coins":4321,"m_TourHighScore":12,"m_TimeAttackHighScore":3,"m_SoundOption":false})";
  ASSERT_EQ(Run({"set", "PlayerData", record}).code, 0);

  // The game starting on that folder.
  InventoryController::ResetForTests();
  zen::DataFolder::SetOverride(dir_.Path());
  zen::ObscuredPrefs::Reopen();
  // One price per item of the record above, with the same values: two balls at 0 and 50, one
  // stadium, one obstacle.
  InventoryController::SetPrices({0, 50}, {0}, {0});
  InventoryController::Load();
  EXPECT_EQ(int(InventoryController::m_ObsCoins), 4321);
  EXPECT_EQ(InventoryController::GetCurrentItem(ShopProdType::Ball), 1);
  EXPECT_FALSE(InventoryController::m_SoundOption);

  // And what the game saves reads back through the command.
  InventoryController::m_ObsCoins = 5;
  InventoryController::Save();
  Outcome get = Run({"get", "PlayerData"});
  EXPECT_EQ(get.code, 0);
  // The comma closes the number, so 50 or 54321 would not match.
  EXPECT_NE(get.out.find("\"m_Coins\":5,"), std::string::npos) << get.out;
}

TEST_F(PrefsCommand, ValuesMayStartWithDashesAfterADoubleDash) {
  const std::string dirFlag = "--data-dir=" + dir_.Path().string();
  ASSERT_EQ(Run({dirFlag, "set", "--", "Flag", "--not-an-option"}, false).code, 0);
  EXPECT_EQ(Run({"get", "Flag"}).out, "--not-an-option\n");
  // After "--" even the folder flag is a word.
  EXPECT_EQ(Run({"get", "--", "Flag", "--plain"}, false).code, 2);
}

TEST_F(PrefsCommand, BadUsageExitsWithTwoAndSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> words;
    // False where the folder option itself is under test; an appended folder would hide the error.
    bool withDir;
    const char* says;
  };
  const Case cases[] = {
      {{}, true, "missing get, set or delete"},
      {{"list"}, true, "unknown action \"list\""},
      {{"get"}, true, "get needs a KEY"},
      {{"set", "Key"}, true, "set needs a KEY and a VALUE"},
      {{"get", "Key", "extra"}, true, "too many words"},
      {{"set", "Key", "v", "w"}, true, "too many words"},
      {{"get", "Key"}, false, "--data-dir DIR is required"},
      {{"get", "Key", "--data-dir"}, false, "--data-dir needs a folder"},
      {{"get", "Key", "--data-dir="}, false, "--data-dir needs a folder"},
      {{"get", "Key", "--obscure"}, true, "unknown option --obscure"},
      {{"get", ""}, true, "the KEY is empty"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Brackets make empty words visible in the trace: {"get", ""} shows as [get][].
    for (const auto& w : c.words) joined += "[" + w + "]";
    SCOPED_TRACE(joined);
    Outcome o = Run(c.words, c.withDir);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("usage: zentoro prefs get|set|delete"), std::string::npos) << o.err;
  }
  // Nothing was written by any of them.
  EXPECT_FALSE(std::filesystem::exists(dir_ / zen::ObscuredPrefs::kFileName));
}

TEST_F(PrefsCommand, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
  // A regular file in the path makes creating the folder below it fail whatever the user's
  // permissions.
  dir_.Write("blocker", "a file where the folder should be");
  const std::string folder = (dir_ / "blocker" / "data").string();
  Outcome set = Run({"set", "Key", "v", "--data-dir", folder}, false);
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("prefs: cannot use the data folder " + folder), std::string::npos)
      << set.err;
  // Reading from the same unusable folder reports a missing key instead of a folder error.
  Outcome get = Run({"get", "Key", "--data-dir", folder}, false);
  EXPECT_EQ(get.code, 1);
  EXPECT_NE(get.err.find("no key \"Key\""), std::string::npos) << get.err;
}

// Every name in the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  // Sorted by name, so two snapshots compare equal whatever order the directory is listed in. An
  // added, removed or altered file makes them differ.
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// The damage adds up from case to case, as the folder is not restored in between: the key is
// damaged while the store is already torn. Reordering the cases changes what each one covers.
TEST_F(PrefsCommand, GetNeverWritesToDiskWhateverItFinds) {
  ASSERT_EQ(Run({"set", "PlayerData", "{}"}).code, 0);
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const std::filesystem::path key = dir_ / zen::ObscuredPrefs::kKeyFileName;
  const Case cases[] = {
      {"intact", [] {}},
      {"store torn", [&] { dir_.Write(zen::ObscuredPrefs::kFileName, "torn"); }},
      {"key damaged", [&] { dir_.Write(zen::ObscuredPrefs::kKeyFileName, "bad"); }},
      {"key missing",
       [&] {
         std::filesystem::remove(key);
         std::filesystem::remove(key.string() + ".bak");
       }},
      {"stale temporary", [&] { dir_.Write("obscured.prefs.tmp.999999", "left by a kill"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    // Taken after the damage, so that only changes made by the two gets count. Their exit codes
    // are left unchecked, since just the disk matters here.
    const auto before = Snapshot(dir_.Path());
    Run({"get", "PlayerData"});
    Run({"get", "PlayerData", "--plain"});
    EXPECT_EQ(Snapshot(dir_.Path()), before);
  }
}

}  // namespace
}  // namespace zentoro
