/*
 * Checks how URLs are handed to an external opener and how a quit request reaches the engine. The
 * URL tests run a shell script in the opener's place; it records its arguments in a file that the
 * test polls for, so the checks see what a real child process received. The log and the quit flag
 * are static state, so the tests clear them before checking them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace {

using zen::Application;
using zen::Log;
using zentest::TempDir;

class OpenUrl : public ::testing::Test {
 protected:
  // The script writes args.tmp and renames it to args as its last step, so a test that sees args
  // sees it complete. The first line is the argument count and each argument follows in brackets:
  // an address split in two would read 2 and fill two lines. mv has its full path because one test
  // cuts PATH down to this bin folder.
  void SetUp() override {
    Log::Clear();
    // A stand-in opener that writes each argument it got on a line of its own.
    std::string script = "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" + (dir / "args.tmp").string() +
                         "'\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" +
                         (dir / "args.tmp").string() + "'; done\n/bin/mv '" +
                         (dir / "args.tmp").string() + "' '" + (dir / "args").string() + "'\n";
    ::chmod(dir.Write("bin/xdg-open", script).c_str(), 0755);
  }
  // The opener runs detached; wait for what it wrote. The bound only guards against a hang.
  std::string WaitForArgs() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(dir / "args") && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return dir.Read("args");
  }
  TempDir dir;
};

TEST_F(OpenUrl, TheAddressIsOneArgumentThatNoShellSees) {
  // Every character here means something to a shell.
  const std::string url =
      "https://example.com/a?x=1&y=$(touch${IFS}" + (dir / "pwned").string() + ");z=`id`|w>v'q\"#*";
  Application::SetUrlOpener((dir / "bin/xdg-open").string());
  ASSERT_TRUE(Application::OpenURL(url));
  EXPECT_EQ(WaitForArgs(), "1\n[" + url + "]\n");
  // A shell would have run the $(touch...) in the address and made this file.
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_TRUE(Log::Contains("Opening URL: " + url));
}

TEST_F(OpenUrl, TheDefaultOpenerIsXdgOpenFromThePath) {
  const char* old = std::getenv("PATH");
  std::string saved = old ? old : "";
  ::setenv("PATH", (dir / "bin").c_str(), 1);
  bool started = Application::OpenURL("market://details?id=com.example.game");
  ::setenv("PATH", saved.c_str(), 1);
  // PATH is back in place before this check, since a failed ASSERT leaves the test at once.
  ASSERT_TRUE(started);
  EXPECT_EQ(WaitForArgs(), "1\n[market://details?id=com.example.game]\n");
}

TEST_F(OpenUrl, OtherSchemesAndOddAddressesAreRefusedWithOneLine) {
  Application::SetUrlOpener((dir / "bin/xdg-open").string());
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "http://a b",
                          "https://x\n", "http://", ""}) {
    SCOPED_TRACE(url);
    Log::Clear();
    EXPECT_FALSE(Application::OpenURL(url));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind("Refused to open URL", 0), 0u);
  }
}

TEST_F(OpenUrl, AMissingOpenerIsOneLogLine) {
  Application::SetUrlOpener((dir / "no-such-opener").string());
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].rfind("No program to open URLs", 0), 0u) << Log::Lines()[0];
}

TEST(ApplicationTest, QuitReachesTheEngineLoop) {
  Application::ClearQuit();
  {
    // The inner block ends the engine's life, so the second half runs without one.
    zen::Engine engine;
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(Application::QuitRequested());
  }
  Application::ClearQuit();
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();  // without an engine the flag alone carries it
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuit();
}

}  // namespace
