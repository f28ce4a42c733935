#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Plays a script from tests/scripts through the real executable, headless, in a fresh
// folder that holds both the data folder and the dumps.
class ScriptPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zentoro-play-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Play(const std::string& script, const std::string& flags) {
    std::string cmd = "cd '" + dir_.string() + "' && '" + ZEN_BINARY + "' --headless --data-dir data " +
                      flags + " --script '" + ZEN_TEST_SCRIPTS + "/" + script + "' > log.txt 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(dir_ / name);
    EXPECT_TRUE(in) << "no dump " << name << "; log:\n" << Log();
    nlohmann::json j;
    if (in) in >> j;
    return j;
  }
  std::string Log() {
    std::ifstream in(dir_ / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(ScriptPlay, ATournamentOfFiveBallsEndsAtTheFifthRespawnNotTheFourth) {
  ASSERT_EQ(Play("tournament_five_balls.txt", "--mode tournament --seed 3"), 0) << Log();
  nlohmann::json four = Dump("after_four.json");
  EXPECT_EQ(four["mode"], "Tournament");
  EXPECT_EQ(four["gameOver"], false);
  EXPECT_EQ(four["match"]["balls"], 1);
  nlohmann::json five = Dump("after_five.json");
  EXPECT_EQ(five["gameOver"], true);
  EXPECT_EQ(five["match"]["balls"], 0);
  // The display shows what the match scored.
  EXPECT_EQ(five["texts"]["txt_Score"], std::to_string(five["match"]["score"].get<int>()));
}

}  // namespace
