#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "tests/support/EnvVar.h"

namespace {

namespace fs = std::filesystem;

// A copy of the executable in a prefix of its own: bin/zentoro, with or without the content
// in the installed place beside it.
class ContentLookup : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    fs::create_directories(dir_ / "prefix" / "bin");
    fs::copy_file(ZEN_BINARY, Binary());
    std::ofstream(dir_ / "start.txt") << "wait 2\ndump start.json\n";
  }
  std::string Binary() const { return (dir_ / "prefix" / "bin" / "zentoro").string(); }
  void Install() {
    fs::path share = (dir_ / "prefix" / "bin" / ZEN_CONTENT_FROM_BIN).lexically_normal();
    fs::create_directories(share.parent_path());
    fs::copy(ZEN_SOURCE_CONTENT, share, fs::copy_options::recursive);
  }
  int Start(const std::string& flags) {
    return Run(Binary(), "--headless --mode tournament --seed 3 --script start.txt " + flags);
  }
};

TEST_F(ContentLookup, AnExecutableWithoutItsContentSaysWhereItLookedAndExitsTwo) {
  EXPECT_EQ(Start(""), 2);
  std::string log = Log();
  EXPECT_EQ(log.rfind("zentoro: cannot find the game's content: looked in \"", 0), 0u) << log;
  EXPECT_NE(log.find("share/zentoro\""), std::string::npos) << log;
  EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
  EXPECT_FALSE(fs::exists(dir_ / "start.json"));
}

TEST_F(ContentLookup, AnInstalledTreePlaysFromItsOwnContentWhereverItIs) {
  Install();
  ASSERT_EQ(Start(""), 0) << Log();
  nlohmann::json d = Dump("start.json");
  EXPECT_EQ(d["mode"], "Tournament");
  EXPECT_EQ(d["gameOver"], false);  // a tournament without levels ends at once
  EXPECT_EQ(d["match"]["levelNum"], 1);
  EXPECT_EQ(d["match"]["canPlay"], true);  // the first level's ball waits for the swipe
  EXPECT_TRUE(d["match"]["ballScreen"].is_array());
}

TEST_F(ContentLookup, TheNamedFolderWinsAndAnUnusableOneIsAClearError) {
  fs::create_directories(dir_ / "no-levels");
  struct Case {
    std::string flags;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"--content-dir no-levels", 2,
       "cannot use the content folder \"no-levels\" (from --content-dir): it holds no "
       "\"levels\" folder"},
      {"--content-dir missing", 2,
       "cannot use the content folder \"missing\" (from --content-dir): it does not exist"},
      {std::string("--content-dir '") + ZEN_SOURCE_CONTENT + "'", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Start(c.flags), c.exitCode) << c.flags << ": " << Log();
    EXPECT_NE(Log().find(c.says), std::string::npos) << c.flags << " said: " << Log();
  }
  // The environment names a folder as --content-dir does, and the flag wins over it.
  zentest::EnvVar env("ZENTORO_CONTENT_DIR", ZEN_SOURCE_CONTENT);
  EXPECT_EQ(Start(""), 0) << Log();
  EXPECT_EQ(Start("--content-dir missing"), 2) << Log();
}

}  // namespace
