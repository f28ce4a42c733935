/*
 * Runs a plain and an enciphered key-value store against real files in a temporary folder and
 * checks what a later start reads back. A restart is played by opening another store object on the
 * same folder. The parameterised tests reach either store through a factory, then damage, remove
 * or block its main file or backup and check the values, the log lines and the files. The log is
 * static and collects lines, so it is cleared before the steps whose lines are counted. The
 * remaining fixtures cover the enciphered store's key file and the shared instances in the data
 * folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "tests/support/TempDir.h"

namespace {

using zen::Log;
using zen::ObscuredPrefs;
using zen::PlainPrefs;
using zen::PrefsStore;
using zentest::TempDir;

// Both stores share their behaviour; each test runs on both.
struct StoreKind {
  const char* name;
  const char* fileName;
  std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path&)> open;
};

const StoreKind kPlain{"Plain", PlainPrefs::kFileName,
                       [](const std::filesystem::path& d) -> std::unique_ptr<PrefsStore> {
                         return std::make_unique<PlainPrefs>(d);
                       }};
const StoreKind kObscured{"Obscured", ObscuredPrefs::kFileName,
                          [](const std::filesystem::path& d) -> std::unique_ptr<PrefsStore> {
                            return std::make_unique<ObscuredPrefs>(d);
                          }};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter by name
// instead of as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* os) {
  *os << kind.name;
}

class Stores : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { Log::Clear(); }
  std::unique_ptr<PrefsStore> Open() { return GetParam().open(dir.Path()); }
  std::filesystem::path File() const { return dir / GetParam().fileName; }
  std::filesystem::path Backup() const { return zen::AtomicFile::BackupOf(File()); }
  static std::string ReadBytes(const std::filesystem::path& p) {
    std::string error;
    return zen::AtomicFile::Read(p, error).value_or("");
  }
  // Writes straight into the file, past the store, so the other copy keeps its old contents.
  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  TempDir dir;
};

TEST_P(Stores, ValuesSurviveARestart) {
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("PlayerData"));
    store->SetString("PlayerData", R"({"m_Coins":12})");
    store->SetString("Empty", "");
    store->SetInt("Level", -42);
    store->SetString("Gone", "x");
    store->DeleteKey("Gone");
  }
  auto store = Open();  // a new process would do exactly this
  EXPECT_EQ(store->GetString("PlayerData"), R"({"m_Coins":12})");
  EXPECT_TRUE(store->HasKey("Empty"));
  // The fallback differs from the stored value, so this tells a stored empty string from an absent
  // key.
  EXPECT_EQ(store->GetString("Empty", "fallback"), "");
  EXPECT_EQ(store->GetInt("Level"), -42);
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetString("Gone", "none"), "none");
  // A key of the other kind reads as the fallback.
  EXPECT_EQ(store->GetInt("PlayerData", 7), 7);
  EXPECT_EQ(store->GetString("Level", "s"), "s");
  EXPECT_TRUE(Log::Lines().empty());  // a first start and a clean restart say nothing
}

TEST_P(Stores, DeleteAllEmptiesTheStoreOnDisk) {
  auto store = Open();
  store->SetString("a", "1");
  store->SetInt("b", 2);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  // The first store is still alive here, so the deletion must already be on disk and cannot be
  // waiting for its destructor.
  auto reopened = Open();
  EXPECT_FALSE(reopened->HasKey("a"));
  EXPECT_FALSE(reopened->HasKey("b"));
}

TEST_P(Stores, ReloadReadsWhatAnotherInstanceWrote) {
  auto reader = Open();
  auto writer = Open();
  writer->SetString("k", "v2");
  // The reader answers from what it loaded when it opened; the other instance's save shows only
  // after Reload.
  EXPECT_FALSE(reader->HasKey("k"));
  reader->Reload();
  EXPECT_EQ(reader->GetString("k"), "v2");
}

// Damage done to the main file between two runs, and what the store makes of it.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

TEST_P(Stores, AnUnreadableFileFallsBackToTheLastGoodCopyWithOneLogLine) {
  const Damage damages[] = {
      {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"garbage", [](const std::string&) { return std::string("\x01\xff\xfe garbage \x00", 14); }},
      {"not an object", [](const std::string&) { return std::string("[1,2,3]"); }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    Open()->SetString("PlayerData", R"({"m_Coins":99})");
    // Only the main file is damaged; the save above also left a backup, and that is what the next
    // opening must read.
    WriteBytes(File(), damage.apply(ReadBytes(File())));
    Log::Clear();
    auto store = Open();
    EXPECT_EQ(store->GetString("PlayerData"), R"({"m_Coins":99})");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("last good copy"), std::string::npos) << Log::Lines()[0];
    // The main file was put right again: the next start reads it without a word.
    Log::Clear();
    EXPECT_EQ(Open()->GetString("PlayerData"), R"({"m_Coins":99})");
    EXPECT_TRUE(Log::Lines().empty());
  }
}

TEST_P(Stores, AMissingMainFileFallsBackToTheLastGoodCopy) {
  Open()->SetInt("Coins", 5);
  std::filesystem::remove(File());
  auto store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 5);
  // A missing main file beside a backup is not taken for a first start, which would log nothing.
  EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_P(Stores, BothCopiesUnreadableStartsEmptyWithOneLogLine) {
  Open()->SetString("PlayerData", "x");
  WriteBytes(File(), "junk");
  WriteBytes(Backup(), "junk too");
  auto store = Open();
  EXPECT_FALSE(store->HasKey("PlayerData"));
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("starting empty"), std::string::npos) << Log::Lines()[0];
  store->SetString("PlayerData", "fresh");  // and the store works on
  EXPECT_EQ(Open()->GetString("PlayerData"), "fresh");
}

// Setting a value the store holds writes nothing only when both files hold the store as it
// is; otherwise the write puts both copies right.
TEST_P(Stores, AnUnchangedValueIsWrittenOnlyWhereAFileLacksIt) {
  // A save renames a new file into place, so the path gets another inode even when the bytes are
  // the same. That makes the inode a sign of a write. A missing file counts as 0, so creating it
  // shows as a change too.
  auto inode = [](const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  const struct {
    const char* what;
    std::function<void()> before;  // done to the files before the store opens
    std::string value;             // then set under "k"
    bool writes;
  } cases[] = {
      {"both files hold it", [] {}, "v", false},
      {"the backup is missing", [this] { std::filesystem::remove(Backup()); }, "v", true},
      {"the backup is older",
       [this] {
         // With v saved, this keeps those bytes, saves old to both files, then puts the kept bytes
         // back: the main file holds v and the backup holds old. Setting v must then still write,
         // though the opened store already has it.
         const std::string now = ReadBytes(File());
         Open()->SetString("k", "old");
         WriteBytes(File(), now);
       },
       "v", true},
      {"another value", [] {}, "w", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings both files back to v, since the pass before ended by removing the main file.
    Open()->SetString("k", "v");
    c.before();
    auto store = Open();
    // Taken after the opening, so a change is due to SetString and not to anything done while
    // loading.
    const ino_t mainBefore = inode(File()), backupBefore = inode(Backup());
    store->SetString("k", c.value);
    EXPECT_TRUE(store->LastSaveSucceeded());
    EXPECT_EQ(inode(File()) != mainBefore, c.writes);
    EXPECT_EQ(inode(Backup()) != backupBefore, c.writes);
    EXPECT_EQ(Open()->GetString("k"), c.value);
    std::filesystem::remove(File());  // only the backup is left to read
    EXPECT_EQ(Open()->GetString("k"), c.value);
  }
}

TEST_P(Stores, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
  auto store = Open();
  store->SetString("k", "old");
  // A folder where the file should be: the rename over it fails (whatever our rights).
  std::filesystem::remove(File());
  std::filesystem::create_directories(File() / "blocker");
  Log::Clear();
  store->SetString("k", "new");
  EXPECT_EQ(store->GetString("k"), "new");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("Could not save " + std::string(GetParam().fileName), 0), 0u)
      << Log::Lines()[0];
  EXPECT_FALSE(store->Save());
}

// A writer killed at a random moment of a loop of saves leaves a store that holds one of the
// values it wrote, complete, and is read without any fallback.
TEST_P(Stores, AKillDuringSavesLeavesTheOldOrTheNewValue) {
  const std::string padding(3000, 'p');  // larger writes widen the window of a torn file
  auto valueOf = [&](long i) { return "value-" + std::to_string(i) + "-" + padding; };
  Open()->SetString("PlayerData", valueOf(0));
  long last = 0;
  for (int round = 0; round < 6; ++round) {
    // The pipe lets the parent wait for the child's first save before the delay to the kill
    // starts, so each round has something new to find.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The child never returns from this block: it loops until SIGKILL or leaves by _exit, so it
      // runs no fixture destructor on the folder it shares with the parent, and none of the test
      // runner's code.
      auto store = GetParam().open(dir.Path());
      // Counting goes on from the last value found, so a number above last can only come from this
      // round's child.
      for (long i = last + 1;; ++i) {
        store->SetString("PlayerData", valueOf(i));
        if (i == last + 1) {
          char byte = 1;
          if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
        }
      }
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0 and
    // fails the check instead of blocking for good.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the child has saved at least once
    ::close(ready[0]);
    // Waits 3, 10, 17, 24, 31 and 38 ms over the six rounds, so the kills land at different points
    // of the save loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::Clear();
    auto store = Open();
    const std::string value = store->GetString("PlayerData", "<absent>");
    const std::string prefix = "value-";
    ASSERT_EQ(value.rfind(prefix, 0), 0u) << value.substr(0, 40);
    size_t dash = value.find('-', prefix.size());
    ASSERT_NE(dash, std::string::npos);
    // For value-17-ppp the prefix is 6 characters and the next dash is at 8, so the 2 characters
    // from 6 give 17. The whole string is then compared with valueOf(17), so a cut or mixed value
    // fails even if its number is intact.
    long written = std::stol(value.substr(prefix.size(), dash - prefix.size()));
    EXPECT_EQ(value, valueOf(written));
    EXPECT_GT(written, last) << "the child's first save must be there";
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
    std::cout << "round " << round << ": the killed writer had saved " << written - last
              << " times\n";
    last = written;
  }
  // The temporary files of the killed writers were cleared away.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Both, Stores, ::testing::Values(kPlain, kObscured),
                         [](const auto& info) { return std::string(info.param.name); });

class ObscuredStore : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  static std::string Bytes(const std::filesystem::path& p) {
    std::string error;
    return zen::AtomicFile::Read(p, error).value_or("");
  }
  TempDir dir;
};

TEST_F(ObscuredStore, TheFileHoldsNeitherKeysNorValuesInTheClear) {
  ObscuredPrefs store(dir.Path());
  store.SetString("PlayerData", R"({"m_Coins":123456})");
  const std::string bytes = Bytes(dir / ObscuredPrefs::kFileName);
  // Bytes gives an empty string on a failed read, in which the three searches below would find
  // nothing and pass.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("PlayerData"), std::string::npos);
  EXPECT_EQ(bytes.find("m_Coins"), std::string::npos);
  EXPECT_EQ(bytes.find("123456"), std::string::npos);
}

TEST_F(ObscuredStore, TheKeyIsMadeOnceAndOnlyTheOwnerCanReadIt) {
  ObscuredPrefs(dir.Path()).SetInt("a", 1);
  const auto keyFile = dir / ObscuredPrefs::kKeyFileName;
  const std::string key = Bytes(keyFile);
  EXPECT_EQ(key.size(), 32u);
  struct stat st {};
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ObscuredPrefs again(dir.Path());
  EXPECT_EQ(Bytes(keyFile), key);  // a restart keeps the key
  EXPECT_EQ(again.GetInt("a"), 1);
}

TEST_F(ObscuredStore, AHandEditedFileIsReadAsAbsentAndTheIntactCopyIsUsed) {
  ObscuredPrefs(dir.Path()).SetString("PlayerData", R"({"m_Coins":10})");
  // One bit flipped in the middle of the enciphered text, as a save editor would.
  const auto file = dir / ObscuredPrefs::kFileName;
  std::string bytes = Bytes(file);
  bytes[bytes.size() / 2] ^= 0x01;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  Log::Clear();
  ObscuredPrefs store(dir.Path());
  EXPECT_EQ(store.GetString("PlayerData"), R"({"m_Coins":10})");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("failed authentication"), std::string::npos) << Log::Lines()[0];
}

TEST_F(ObscuredStore, AFileEncipheredUnderAnotherKeyIsReadAsAbsent) {
  ObscuredPrefs(dir.Path()).SetString("PlayerData", "x");
  // Both copies of the key go, since the store would otherwise still open under the remaining one.
  std::filesystem::remove(dir / ObscuredPrefs::kKeyFileName);
  std::filesystem::remove(zen::AtomicFile::BackupOf(dir / ObscuredPrefs::kKeyFileName));
  ObscuredPrefs store(dir.Path());  // makes a fresh key
  EXPECT_FALSE(store.HasKey("PlayerData"));
  ASSERT_EQ(Log::Lines().size(), 1u);
  // The unreadable store does not block saving: the new value is written under the new key and
  // read back by the next instance.
  store.SetString("PlayerData", "y");
  EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "y");
}

TEST_F(ObscuredStore, ADamagedKeyFileIsRestoredFromItsCopy) {
  ObscuredPrefs(dir.Path()).SetString("PlayerData", "kept");
  std::ofstream(dir / ObscuredPrefs::kKeyFileName, std::ios::trunc) << "short";
  Log::Clear();
  EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "kept");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("obscured.key is damaged; the store opened under its copy"),
            std::string::npos)
      << Log::Lines()[0];
  EXPECT_EQ(Bytes(dir / ObscuredPrefs::kKeyFileName).size(), 32u);
}

class SharedStores : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override comes first, so that instances opened again after it use this test's folder and
    // not one left from an earlier test.
    zen::DataFolder::SetOverride(dir / "missing" / "nested");
    PlainPrefs::Reopen();
    ObscuredPrefs::Reopen();
  }
  TempDir dir;
};

TEST_F(SharedStores, OpenInTheDataFolderCreatingItAndReopenAfterARestart) {
  // Neither the override nor Reopen makes the folder; it first appears when the stores below are
  // used.
  ASSERT_FALSE(std::filesystem::exists(dir / "missing"));
  PlainPrefs::Get().SetString("FirstLaunch", "false");
  ObscuredPrefs::Get().SetString("PlayerData", "{}");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "missing/nested" / PlainPrefs::kFileName));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "missing/nested" / ObscuredPrefs::kFileName));
  PlainPrefs::Reopen();
  ObscuredPrefs::Reopen();
  EXPECT_EQ(PlainPrefs::Get().GetString("FirstLaunch"), "false");
  EXPECT_EQ(ObscuredPrefs::Get().GetString("PlayerData"), "{}");
  EXPECT_FALSE(PlainPrefs::Get().HasKey("PlayerData"));  // the two stores are apart
}

}  // namespace
