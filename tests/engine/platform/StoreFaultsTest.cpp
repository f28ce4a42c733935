// What the stores do with files that cannot be read, are damaged beyond use, are not files at
// all, or were planted to be written through; and with a key that is lost or damaged. The
// rule throughout: what was on disk is never lost to a bad start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using zen::AtomicFile;
using zen::Log;
using zen::ObscuredPrefs;
using zen::PlainPrefs;
using zen::PrefsStore;
using zentest::TempDir;
using Access = PrefsStore::Access;

struct FaultyStoreKind {
  const char* name;
  const char* fileName;
  std::function<std::unique_ptr<PrefsStore>(const fs::path&, Access)> open;
};

const FaultyStoreKind kPlainStore{
    "Plain", PlainPrefs::kFileName, [](const fs::path& d, Access a) {
      return std::unique_ptr<PrefsStore>(std::make_unique<PlainPrefs>(d, a));
    }};
const FaultyStoreKind kObscuredStore{
    "Obscured", ObscuredPrefs::kFileName, [](const fs::path& d, Access a) {
      return std::unique_ptr<PrefsStore>(std::make_unique<ObscuredPrefs>(d, a));
    }};

void PrintTo(const FaultyStoreKind& kind, std::ostream* os) {
  *os << kind.name;
}

// Reads with a plain stream and not through AtomicFile, so that checks do not rest on the code
// under test. A missing file gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every name in the folder with its bytes (folders and pipes by kind), to show nothing moved.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    // symlink_status looks at the entry itself, where status would follow a link and record the
    // target's bytes. Pipes get a label and are not opened, since reading one with no writer would
    // block.
    const auto st = fs::symlink_status(e.path());
    if (fs::is_symlink(st))
      out[e.path().filename()] = "link to " + fs::read_symlink(e.path()).string();
    else if (fs::is_regular_file(st))
      out[e.path().filename()] = Bytes(e.path());
    else
      out[e.path().filename()] = "special";
  }
  return out;
}

class StoreFaults : public ::testing::TestWithParam<FaultyStoreKind> {
 protected:
  void SetUp() override { Log::Clear(); }
  std::unique_ptr<PrefsStore> Open(Access access = Access::ReadWrite) {
    return GetParam().open(dir.Path(), access);
  }
  fs::path File() const { return dir / GetParam().fileName; }
  fs::path Backup() const { return AtomicFile::BackupOf(File()); }
  TempDir dir;
};

// Things that sit where the main file should be and cannot be read as one.
struct NotAFile {
  const char* name;
  std::function<void(const fs::path&)> plant;
  const char* says;
};

// The rows fail for different reasons: the wrong kind of entry, too many bytes, or being a link.
// The huge file is one byte stretched to 8 << 20, or 8388608 bytes, without writing them out.
const NotAFile kNotAFile[] = {
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
    {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "not a regular file"},
    {"a huge file", [](const fs::path& p) { Put(p, "x"), fs::resize_file(p, 8u << 20); },
     "too large"},
    {"a link", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p); },
     "is a link, not a file"},
};

TEST_P(StoreFaults, AMainFileThatCannotBeReadIsNeverSavedOverAndTheCopyServesInMemory) {
  for (const NotAFile& thing : kNotAFile) {
    SCOPED_TRACE(thing.name);
    // Each round begins with a good save, which fills the main file and its backup; then the main
    // file alone is removed to make room for the obstacle.
    Open()->SetString("PlayerData", "coins 99");
    fs::remove(File());
    thing.plant(File());
    const auto before = Snapshot(dir.Path());
    Log::Clear();
    auto store = Open();
    EXPECT_EQ(store->GetString("PlayerData"), "coins 99");  // from the last good copy
    // A value in memory does not make the store writable: the main file could not be judged, so
    // saving might destroy a record that is still good.
    EXPECT_FALSE(store->Writable());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(thing.says), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("saving nothing over it"), std::string::npos) << Log::Lines()[0];
    // The game plays on; its saves are refused without another line and change nothing.
    store->SetString("PlayerData", "coins 0");
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Snapshot(dir.Path()), before);
    fs::remove_all(File());
    fs::remove(Backup());
  }
}

TEST_P(StoreFaults, OnceTheCauseIsGoneTheRecordIsThere) {
  Open()->SetString("PlayerData", "coins 99");
  // Kept as raw bytes, because reading the value back alone would not show that the file was left
  // untouched.
  const std::string kept = Bytes(File());
  fs::rename(File(), dir / "elsewhere");
  fs::remove(Backup());
  fs::create_directory(File());  // the cause: something in the way of both
  fs::create_directory(Backup());
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("PlayerData"));
    EXPECT_FALSE(store->Writable());
    store->SetString("PlayerData", "fresh start");  // what a game would try
  }
  fs::remove(File());
  fs::remove(Backup());
  fs::rename(dir / "elsewhere", File());
  EXPECT_EQ(Bytes(File()), kept);
  EXPECT_EQ(Open()->GetString("PlayerData"), "coins 99");
}

TEST_P(StoreFaults, BothCopiesDamagedAreSetAsideNotOverwritten) {
  Open()->SetString("PlayerData", "x");
  Put(File(), "junk");
  Put(Backup(), "junk too");
  auto store = Open();
  EXPECT_FALSE(store->HasKey("PlayerData"));
  // Here the files were read and found worthless, so they can be moved out of the way and saving
  // goes on; files that could not be read at all make the store unwritable instead.
  EXPECT_TRUE(store->Writable());
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("set aside as"), std::string::npos) << Log::Lines()[0];
  store->SetString("PlayerData", "fresh");
  EXPECT_EQ(Bytes(File().string() + ".damaged"), "junk");
  EXPECT_EQ(Bytes(Backup().string() + ".damaged"), "junk too");
  // A second bad start keeps the first one's files too.
  Put(File(), "junk 2");
  Put(Backup(), "junk 2");
  // Opening is enough to set the damaged files aside; no save is needed. The name .damaged is
  // taken, so this file gets .damaged.2.
  Open();
  EXPECT_EQ(Bytes(File().string() + ".damaged"), "junk");
  EXPECT_EQ(Bytes(File().string() + ".damaged.2"), "junk 2");
}

TEST_P(StoreFaults, AReadOnlyStoreChangesNothingOnDiskNotEvenToRepair) {
  Open()->SetString("PlayerData", "kept");
  Put(File(), "torn");                            // a repair would rewrite this
  Put(File().string() + ".tmp.999999", "stale");  // and a cleanup would remove this
  const auto before = Snapshot(dir.Path());
  auto store = Open(Access::ReadOnly);
  EXPECT_EQ(store->GetString("PlayerData"), "kept");
  EXPECT_FALSE(store->Save());
  store->SetString("PlayerData", "changed");
  EXPECT_EQ(Snapshot(dir.Path()), before);
  // Read-only in a folder that does not exist makes no folder either.
  auto nowhere = GetParam().open(dir / "not" / "there", Access::ReadOnly);
  EXPECT_FALSE(nowhere->HasKey("PlayerData"));
  EXPECT_FALSE(fs::exists(dir / "not"));
}

TEST_P(StoreFaults, APlantedTemporaryLinkIsNeverWrittenThrough) {
  auto store = Open();
  const fs::path victim = dir / "victim";
  Put(victim, "not yours");
  // A store names its temporary file after the target and the process id, and it runs in this
  // process, so the test can put a link at that very name beforehand.
  const std::string temp = File().string() + ".tmp." + std::to_string(::getpid());
  fs::create_symlink(victim, temp);
  fs::create_symlink(victim, Backup().string() + ".tmp." + std::to_string(::getpid()));
  // One save writes the main file and the backup, which is why both temporary names are planted.
  store->SetString("PlayerData", "saved");
  EXPECT_EQ(Bytes(victim), "not yours");
  // symlink_status asks about the name itself; a check that follows links would answer for the
  // victim.
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
  EXPECT_EQ(Open()->GetString("PlayerData"), "saved");
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  // The saved file must be private: read and write for its owner, no permissions for group or
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(Both, StoreFaults, ::testing::Values(kPlainStore, kObscuredStore),
                         [](const auto& info) { return std::string(info.param.name); });

// The key of the enciphered store.
class KeyFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    ObscuredPrefs(dir.Path()).SetString("PlayerData", "coins 42");
    Log::Clear();
  }

 public:  // the damage table below works on these
  fs::path Key() const { return dir / ObscuredPrefs::kKeyFileName; }
  fs::path KeyCopy() const { return AtomicFile::BackupOf(Key()); }
  fs::path Store() const { return dir / ObscuredPrefs::kFileName; }
  TempDir dir;
};

// Whenever the key's copy stands in for the main key file, one line says which copy opened the
// store and what was wrong with the main file, and the key itself is never written to the log.
TEST_F(KeyFaults, TheKeysLastGoodCopyIsTriedFirstPutBackAndNamedInTheLog) {
  const std::string key = Bytes(Key());
  struct Case {
    const char* name;
    std::function<void(KeyFaults&)> damage;
    const char* says;
  };
  const Case cases[] = {
      {"short", [](KeyFaults& t) { Put(t.Key(), "short"); }, "obscured.key is damaged"},
      {"empty", [](KeyFaults& t) { Put(t.Key(), ""); }, "obscured.key is damaged"},
      {"too long",
       [](KeyFaults& t) { Put(t.Key(), "a key of the wrong length: more than 32 bytes here"); },
       "obscured.key is damaged"},
      {"missing", [](KeyFaults& t) { fs::remove(t.Key()); }, "obscured.key is missing"},
      // Another valid key (a restore from elsewhere): the copy's key still opens the store.
      {"another key", [](KeyFaults& t) { Put(t.Key(), std::string(32, 'k')); },
       "obscured.key holds another key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(*this);
    Log::Clear();
    ObscuredPrefs store(dir.Path());
    EXPECT_EQ(store.GetString("PlayerData"), "coins 42");
    ASSERT_EQ(Log::Lines().size(), 1u);
    const std::string& line = Log::Lines()[0];
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_NE(line.find("opened under its copy obscured.key.bak"), std::string::npos) << line;
    EXPECT_EQ(line.find(key), std::string::npos) << "the key is never logged";
    // Put back at once: the next start opens under the main file again, and says nothing.
    EXPECT_EQ(Bytes(Key()), key);
    Log::Clear();
    store.SetString("PlayerData", "coins 42");
    EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "coins 42");
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
  }
}

TEST_F(KeyFaults, AStoreUnderTheCopysKeyOnlyIsKeptAndWrittenUnderIt) {
  Put(Key(), std::string(32, 'k'));
  ObscuredPrefs store(dir.Path());
  EXPECT_EQ(store.GetString("PlayerData"), "coins 42");
  store.SetString("PlayerData", "coins 43");
  EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "coins 43");
}

TEST_F(KeyFaults, AStoreNoKeyOpensIsSetAsideAndTheLogSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(KeyFaults&)> damage;
    const char* says;
  };
  // The rows run in one folder, one after another. Each round ends with a working key and a fresh
  // store, which the next row then damages.
  const Case cases[] = {
      {"key missing",
       [](KeyFaults& t) {
         fs::remove(t.Key());
         fs::remove(t.KeyCopy());
       },
       "the key is missing"},
      {"key damaged",
       [](KeyFaults& t) {
         Put(t.Key(), "bad");
         Put(t.KeyCopy(), "bad too");
       },
       "the key is damaged"},
      {"store damaged",
       [](KeyFaults& t) {
         // Both copies are changed, since one intact copy would be used in place of the other.
         for (const auto& p : {t.Store(), AtomicFile::BackupOf(t.Store())}) {
           std::string b = Bytes(p);
           // Flips one bit in the third byte from the end; the length stays the same, which leaves
           // authentication to notice it.
           b[b.size() - 3] ^= 0x40;
           Put(p, b);
         }
       },
       "failed authentication"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(*this);
    // Read after the damage and before the open, because this is what should turn up in the file
    // set aside.
    const std::string stored = Bytes(Store());
    Log::Clear();
    ObscuredPrefs store(dir.Path());
    EXPECT_FALSE(store.HasKey("PlayerData"));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(c.says), std::string::npos) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("set aside as obscured.prefs.damaged"), std::string::npos)
        << Log::Lines()[0];
    store.SetString("PlayerData", "fresh");
    EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "fresh");
    // What could not be opened is there for whoever finds the key.
    bool kept = false;
    // Later rounds find .damaged taken and get a numbered name, so this looks for the prefix and
    // picks the file by its bytes.
    for (const auto& e : fs::directory_iterator(dir.Path()))
      kept = kept || (e.path().filename().string().rfind("obscured.prefs.damaged", 0) == 0 &&
                      Bytes(e.path()) == stored);
    EXPECT_TRUE(kept);
    Log::Clear();
  }
}

TEST_F(KeyFaults, AKeyThatCannotBeReadLeavesTheStoreUnreadAndUnwritten) {
  const std::string key = Bytes(Key());
  fs::remove(Key());
  fs::remove(KeyCopy());
  fs::create_directory(Key());  // unreadable, not damaged: its key may come back
  const auto before = Snapshot(dir.Path());
  {
    ObscuredPrefs store(dir.Path());
    EXPECT_FALSE(store.HasKey("PlayerData"));
    // Setting the store aside or making a new key would act on a guess, so the store stays as it
    // is and refuses to save.
    EXPECT_FALSE(store.Writable());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("obscured.key"), std::string::npos) << Log::Lines()[0];
    store.SetString("PlayerData", "fresh start");
    EXPECT_EQ(Snapshot(dir.Path()), before);
  }
  fs::remove(Key());
  // The same key returned by hand opens the untouched store, which a newly made key could not.
  Put(Key(), key);
  EXPECT_EQ(ObscuredPrefs(dir.Path()).GetString("PlayerData"), "coins 42");
}

TEST_F(KeyFaults, AFirstStartWritesTheKeyBeforeAnyStoreThatUsesIt) {
  // A folder of its own, because SetUp has already made a key in the fixture's.
  TempDir fresh;
  ObscuredPrefs store(fresh.Path());
  EXPECT_FALSE(fs::exists(fresh / ObscuredPrefs::kKeyFileName));  // nothing stored, nothing made
  store.SetString("PlayerData", "first");
  EXPECT_EQ(Bytes(fresh / ObscuredPrefs::kKeyFileName).size(), 32u);
  // Reading it back in a new instance shows that the key on disk is the one the store was
  // enciphered with.
  EXPECT_EQ(ObscuredPrefs(fresh.Path()).GetString("PlayerData"), "first");
}

}  // namespace
