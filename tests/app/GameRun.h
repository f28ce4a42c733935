#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

// Runs the real executable in a fresh folder that holds its data folder ("data"), its log
// ("log.txt") and whatever its scripts write. Commands are built from the tests' own fixed
// strings only.
class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zentoro-run-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // `zentoro ARGS` with the data folder set; returns the exit code.
  int Zentoro(const std::string& args) { return Run(ZEN_BINARY, args); }
  // The same with another copy of the executable.
  int Run(const std::string& binary, const std::string& args) {
    std::string cmd = "cd '" + dir_.string() + "' && '" + binary + "' " + args +
                      " --data-dir data > log.txt 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Plays tests/scripts/SCRIPT headless.
  int Play(const std::string& script, const std::string& flags) {
    return Zentoro("--headless " + flags + " --script '" + ZEN_TEST_SCRIPTS + "/" + script + "'");
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(dir_ / name);
    EXPECT_TRUE(in) << "no dump " << name << "; log:\n" << Log();
    nlohmann::json j;
    if (in) in >> j;
    return j;
  }
  std::string Log() { return Read("log.txt"); }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};
