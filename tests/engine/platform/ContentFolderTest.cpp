/*
 * Checks how the game's content folder is chosen and what is said when none will do. The fixture
 * builds real folders in a temporary tree; the tests add candidates step by step, then ask for the
 * choice through its Locate helper or for the verdict on one folder through
 * ContentFolder::Problem. A folder named outright, by argument or variable, must work or the
 * search fails, while the link and the installed folder are passed over when unusable.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/ContentFolder.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using zen::ContentFolder;
using zentest::EnvVar;

// An executable's folder with every place the game may find its content: a folder named
// on the command line, one in the environment, a build tree's link and the installed layout.
class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = dir_ / "prefix" / "bin";
    fs::create_directories(bin_);
    // Resolved as text because the folder is not on disk until Install runs, and because the
    // expectations compare paths as they are spelled.
    installed_ = (bin_ / ZEN_CONTENT_FROM_BIN).lexically_normal();
    named_ = MakeContent("named");
    fromEnv_ = MakeContent("env");
    source_ = MakeContent("source");
  }
  fs::path MakeContent(const std::string& name) {
    fs::path folder = dir_ / name;
    fs::create_directories(folder / "levels");
    return folder;
  }
  void Install() { fs::create_directories(installed_ / "levels"); }
  void LinkBuildTree() { fs::create_directory_symlink(source_, bin_ / "zentoro-content"); }

  std::optional<fs::path> Locate(const fs::path& requested) {
    // Emptied first so that a message left by an earlier call cannot be taken for this one's.
    error_.clear();
    return ContentFolder::Locate(requested, bin_, error_);
  }

  zentest::TempDir dir_;
  fs::path bin_, installed_, named_, fromEnv_, source_;
  std::string error_;
  // Keeps a value set in the developer's shell from outranking the link and the install in tests
  // that name no folder.
  EnvVar noEnv_{ContentFolder::kEnvVar, nullptr};
};

TEST_F(ContentFolderTest, TakesTheNamedFolderThenTheEnvironmentThenTheBuildTreeThenTheInstall) {
  // Candidates are added from the weakest up and the earlier ones stay, so each new answer shows
  // precedence and not mere presence.
  Install();
  EXPECT_EQ(Locate({}), installed_) << error_;
  LinkBuildTree();
  EXPECT_EQ(Locate({}), bin_ / "zentoro-content") << error_;
  EnvVar env(ContentFolder::kEnvVar, fromEnv_.c_str());
  EXPECT_EQ(Locate({}), fromEnv_) << error_;
  EXPECT_EQ(Locate(named_), named_) << error_;
}

TEST_F(ContentFolderTest, AnEmptyEnvironmentValueIsNotAFolder) {
  Install();
  EnvVar env(ContentFolder::kEnvVar, "");
  EXPECT_EQ(Locate({}), installed_) << error_;
}

TEST_F(ContentFolderTest, AnUnusableNamedFolderIsTheAnswerNotPassedOver) {
  Install();
  LinkBuildTree();
  EXPECT_FALSE(Locate(dir_ / "missing"));
  EXPECT_EQ(error_, "cannot use the content folder \"" + (dir_ / "missing").string() +
                        "\" (from --content-dir): it does not exist");

  EnvVar env(ContentFolder::kEnvVar, (dir_ / "gone").c_str());
  EXPECT_FALSE(Locate({}));
  EXPECT_NE(error_.find("(from ZENTORO_CONTENT_DIR): it does not exist"), std::string::npos)
      << error_;
}

TEST_F(ContentFolderTest, NothingFoundNamesEveryPlaceItLooked) {
  EXPECT_FALSE(Locate({}));
  EXPECT_EQ(error_, "cannot find the game's content: looked in \"" +
                        (bin_ / "zentoro-content").string() + "\" and \"" + installed_.string() +
                        "\"; name it with --content-dir DIR or ZENTORO_CONTENT_DIR");
  EXPECT_EQ(error_.find('\n'), std::string::npos);
}

TEST_F(ContentFolderTest, ABuildTreeWhoseSourceMovedFallsBackToTheInstall) {
  LinkBuildTree();
  // The link stays in bin_ but now points at nothing.
  fs::rename(source_, dir_ / "moved");
  EXPECT_FALSE(Locate({}));
  Install();
  EXPECT_EQ(Locate({}), installed_) << error_;
}

TEST_F(ContentFolderTest, SaysWhyAFolderCannotServe) {
  dir_.Write("a-file", "not a folder");
  fs::create_directories(dir_ / "empty");
  dir_.Write("levels-file/levels", "not a folder either");
  struct Case {
    fs::path folder;
    const char* why;
  };
  const Case cases[] = {
      {dir_ / "missing", "it does not exist"},
      {dir_ / "a-file", "it is not a folder"},
      {dir_ / "empty", "it holds no \"levels\" folder"},
      {dir_ / "levels-file", "it holds no \"levels\" folder"},
      {named_, ""},
  };
  // An empty string means the folder can be used.
  for (const Case& c : cases) EXPECT_EQ(ContentFolder::Problem(c.folder), c.why) << c.folder;
}

TEST_F(ContentFolderTest, AnUnreadableFolderIsNamedAsSuch) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  ::chmod(named_.c_str(), 0);
  // The outer mode goes back to 0755 before the inner one is taken away, or the check would stop
  // at the outer folder again.
  EXPECT_EQ(ContentFolder::Problem(named_), "it cannot be read");
  ::chmod(named_.c_str(), 0755);
  ::chmod((named_ / "levels").c_str(), 0);
  EXPECT_EQ(ContentFolder::Problem(named_), "its \"levels\" folder cannot be read");
  ::chmod((named_ / "levels").c_str(), 0755);
}

}  // namespace
