/*
 * Checks the command line and the script format in two ways: by running the real executable
 * through a shell and reading its exit code and output, and by calling the two parsers directly.
 * RunGame and TempFile serve the first way. The tests hold the program to exit code 0 for help and
 * version, 2 for bad input and 1 when no window can open. Messages are matched as substrings,
 * mostly from tables of cases, so a change of wording in the program has to be made here too.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

// An exit code of -1 means that there was no normal exit status to read, for example because the
// command could not be started.
struct Result {
  int exitCode;
  std::string output;  // stdout and stderr together
};

// Runs the real executable; arguments are fixed strings of the tests, no outside input.
Result RunGame(const std::string& args, const std::string& environment = "") {
  // The environment text comes first, so it can be a VAR=value assignment or a wrapper such as
  // `env -u NAME`. The shell splits the arguments, which lets a test write '' for an empty one.
  // popen reads only stdout, hence the redirection of stderr.
  std::string cmd = environment + " " + std::string(ZEN_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  // A line longer than 511 characters arrives in pieces, which the loop joins again. Reading goes
  // on to the end of the output before pclose, so the program is not cut off while it still
  // writes.
  std::array<char, 512> buf{};
  while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  int status = pipe ? pclose(pipe) : -1;
  // pclose returns a wait status, not the exit code: on Linux an exit code of 2 arrives as 512.
  // The -1 of a failed popen does not count as a normal exit and is passed on as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The folder carries the process id, so test programs running side by side do not overwrite each
// other's files. Within one process a name used again replaces the earlier file.
std::string TempFile(const std::string& name, const std::string& text) {
  auto dir = std::filesystem::temp_directory_path() / ("zentoro-app-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / name;
  // The unnamed stream closes at the end of this statement, so the text is written out before a
  // started game opens the file.
  std::ofstream(path) << text;
  return path.string();
}

TEST(Executable, HelpAndVersionExitZero) {
  Result help = RunGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  Result version = RunGame("--version");
  EXPECT_EQ(version.exitCode, 0);
  // rfind from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(version.output.rfind("zentoro ", 0), 0u);
}

// What a player reads: every option and script command is in --help (and so in the man page
// made from it) and in the README.
TEST(Executable, EveryOptionAndScriptCommandIsDocumented) {
  std::ifstream in(std::string(ZEN_SOURCE_DIR) + "/README.md");
  std::string readme(std::istreambuf_iterator<char>(in), {});
  // An unreadable README also gives an empty string; stopping here gives one failure and not one
  // for each option.
  ASSERT_FALSE(readme.empty());
  std::string help = RunGame("--help").output;
  for (const auto& flag : zentoro::CommandLineFlags()) {
    // An option without a value gets no trailing space, so the searches below match its name
    // alone.
    std::string shown = std::string(flag.name) + (*flag.value ? " " : "") + flag.value;
    // The two spaces on each side tie the match to a whole column of the help, so an option is not
    // found inside a longer one. The README search fixes only the opening backquote, and the text
    // may go on after the option.
    EXPECT_NE(help.find("  " + shown + "  "), std::string::npos) << shown;
    EXPECT_NE(readme.find("`" + shown), std::string::npos) << shown << " is not in the README";
  }
  for (const auto& usage : zentoro::Script::Usages()) {
    EXPECT_NE(help.find("  " + usage.line + "  "), std::string::npos) << usage.line;
    EXPECT_NE(readme.find(usage.line), std::string::npos) << usage.line << " is not in the README";
  }
}

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  // The options share one list, so one that took an argument too many or too few would upset those
  // after it.
  auto o = zentoro::ParseCommandLine({"--headless",
                                      "--script",
                                      "s.txt",
                                      "--data-dir",
                                      "d",
                                      "--content-dir",
                                      "c",
                                      "--seed",
                                      "7",
                                      "--size",
                                      "720x1280",
                                      "--device-model",
                                      "iPhone10,6",
                                      "--mode",
                                      "time-attack",
                                      "--challenge",
                                      "2",
                                      "--demo",
                                      "--audio-capture",
                                      "a.wav",
                                      "--version",
                                      "-h"},
                                     error);
  // The checks below dereference the result, so a failed parse has to stop the test here.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->demo && o->showVersion && o->showHelp);
  EXPECT_EQ(o->scriptPath, "s.txt");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->contentDir, "c");
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->screenWidth, 720);
  EXPECT_EQ(o->screenHeight, 1280);
  EXPECT_EQ(o->deviceModel, "iPhone10,6");
  EXPECT_EQ(o->mode, "time-attack");
  EXPECT_EQ(o->challengeMode, 2);
  EXPECT_EQ(o->audioCapturePath, "a.wav");
}

TEST(Executable, BadFlagsAndValuesExitTwoWithAClearMessage) {
  struct Case {
    const char* args;
    const char* says;
  };
  // "640" lacks the second number, while "0x0" has the right form but no area. In the last row the
  // option after --data-dir must not be taken as its value. Rows without --headless also show that
  // the refusal comes before a window is tried, as a missing display would exit with 1.
  const Case cases[] = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--seed banana", "--seed wants a whole number"},
      {"--size 640", "--size wants WIDTHxHEIGHT"},
      {"--size 0x0", "--size wants WIDTHxHEIGHT"},
      {"--mode golf", "--mode wants tutorial, practice, tournament or time-attack"},
      {"--script", "--script needs a value"},
      {"--challenge x", "--challenge wants a mode number, not \"x\""},
      {"--content-dir", "--content-dir needs a value"},
      {"--data-dir --headless", "--data-dir needs a value"},
  };
  for (const Case& c : cases) {
    Result r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
  }
}

TEST(Executable, AScriptWithABadLineExitsTwoNamingTheLine) {
  std::string path = TempFile("bad.txt", "# a comment\nwait 0.5\n\nswipe 1 2 3\n");
  Result r = RunGame("--headless --script " + path);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("line 4"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("swipe X1 Y1 X2 Y2 SECONDS [BOW]"), std::string::npos) << r.output;
}

TEST(Executable, AMissingScriptIsAClearError) {
  Result r = RunGame("--headless --script /nonexistent/zentoro-script.txt");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("cannot read the script"), std::string::npos) << r.output;
}

TEST(Executable, AScriptThatIsNoFileOrAsksTooMuchExitsTwo) {
  // The file is made only to get the folder, which exists but is no script.
  const std::string folder = std::filesystem::path(TempFile("x.txt", "")).parent_path();
  const std::string huge = TempFile("frames.txt", "wait 0.1\nframes 1000000000\n");
  struct Case {
    std::string args;
    const char* says;
  };
  // /dev/zero never ends, so the reader has to stop at its size limit instead of reading to the
  // end of the file. The quoted '' reaches the program as an empty argument.
  const Case cases[] = {
      {"--headless --script " + folder, "is not a file"},
      {"--headless --script /dev/zero", "is larger than 16 MiB"},
      {"--headless --script " + huge, "line 2: frames wants a whole number from 0 to 216000"},
      {"--headless --script ''", "--script needs a file, not \"\""},
  };
  for (const Case& c : cases) {
    Result r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
  }
}

TEST(Executable, ADataFolderThatCannotHoldTheRecordIsOneLineAndExitTwo) {
  const std::string file = TempFile("in-the-way", "a file, not a folder");
  struct Case {
    std::string args;
    std::string environment;
    std::string says;
  };
  // A plain file blocks the folder both when named itself and as a parent. The last row gives no
  // --data-dir, so the folder comes from XDG_DATA_HOME with "/zentoro" added.
  const Case cases[] = {
      {"--data-dir ''", "", "--data-dir needs a folder, not \"\""},
      {"--data-dir " + file, "", "cannot use the data folder \"" + file + "\""},
      {"--data-dir " + file + "/below", "", "cannot use the data folder"},
      // File systems that take no new files, whatever our rights (tests may run as root).
      {"--data-dir /proc/zentoro-data", "", "cannot use the data folder \"/proc/zentoro-data\""},
      {"--data-dir /proc/self", "", "cannot use the data folder \"/proc/self\""},
      {"", "XDG_DATA_HOME=" + file, "cannot use the data folder \"" + file + "/zentoro\""},
  };
  for (const Case& c : cases) {
    Result r = RunGame("--headless " + c.args, c.environment);
    EXPECT_EQ(r.exitCode, 2) << c.args << c.environment;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
    // One newline in stdout and stderr together means the message is the only thing printed.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

// The window opens beside the loading game; without a display the run stops before the
// game loads, so a launch that never showed anything leaves no record or event behind.
TEST(Executable, WithoutADisplayItSaysSoExitsOneAndWritesNothing) {
  const auto data = std::filesystem::path(TempFile("probe", "")).parent_path() / "no-display";
  // Clears what an earlier run with the same process id may have left, so that whatever is found
  // below comes from this run.
  std::filesystem::remove_all(data);
  // SDL_VIDEODRIVER is removed as well, since a driver chosen there, such as SDL's dummy one,
  // could open a window without a display.
  Result r = RunGame("--data-dir " + data.string(),
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot open a window"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("try --headless"), std::string::npos) << r.output;
  // The folder itself is expected to exist, only without content. is_empty throws for a missing
  // path, so this check has to stop the test first.
  ASSERT_TRUE(std::filesystem::exists(data));
  EXPECT_TRUE(std::filesystem::is_empty(data)) << "something was written for a run never shown";
  std::filesystem::remove_all(data);
}

TEST(ScriptParser, AcceptsEveryCommandOfTheFormat) {
  std::string error;
  auto script = zentoro::Script::Parse(
      "wait 1.5\nframes 10\npress 1 2\nmove 3 4\nrelease 5 6\nswipe 1 2 3 4 0.2\n"
      "swipe 1 2 3 4 0.2 -30\nswipe-ball 0 300 0.2\nswipe-ball 10 300 0.2 40\ntap Btn_Pause\n"
      "key escape\nad complete\nad skip\nchallenge 2\nreward RewardCoins 50\n"
      "screenshot a.png\ndump a.json  # trailing comment\nquit\n",
      error);
  ASSERT_TRUE(script) << error;
  // The comment after the dump is no command. Counting from 0, command 6 is the second swipe,
  // whose optional bow comes last in its numbers, and command 14 is the reward, whose amount is
  // kept as text.
  EXPECT_EQ(script->Commands().size(), 18u);
  EXPECT_EQ(script->Commands()[6].numbers.back(), -30.0f);
  EXPECT_EQ(script->Commands()[14].text2, "50");
}

TEST(ScriptParser, RejectsBadLinesWithTheirNumberAndReason) {
  struct Case {
    const char* source;
    const char* says;
  };
  const Case cases[] = {
      {"jump 1", "line 1: unknown command \"jump\""},
      {"wait", "line 1: expected \"wait SECONDS\""},
      {"wait -1", "line 1: wait wants 0 to 3600 seconds"},
      {"wait 1e30", "line 1: wait wants 0 to 3600 seconds"},
      {"\n\nframes 2.5", "line 3: frames wants a whole number"},
      {"frames 1e9", "line 1: frames wants a whole number from 0 to 216000"},
      {"frames 4294967299", "line 1: frames wants a whole number from 0 to 216000"},
      {"press 1e30 0", "line 1: coordinates must be within 100000 pixels"},
      {"move 0 -3e38", "line 1: coordinates must be within 100000 pixels"},
      {"swipe 0 0 0 0 1e30", "line 1: a swipe lasts 0 to 10 seconds"},
      {"swipe 0 0 0 0 0.2 1e9", "line 1: the bow must be within 100000 pixels"},
      {"swipe-ball 0 300 -0.1", "line 1: a swipe lasts 0 to 10 seconds"},
      {"swipe-ball 2e9 300 0.2", "line 1: coordinates must be within 100000 pixels"},
      {"challenge 4294967299", "line 1: challenge wants a mode number from 0 to 1000"},
      {"challenge 2.9", "line 1: challenge wants a mode number"},
      {"wait nan", "line 1: \"nan\" is not a number"},
      {"wait inf", "line 1: \"inf\" is not a number"},
      {"press 1 y", "line 1: \"y\" is not a number"},
      {"key space", "line 1: the only key is \"escape\""},
      {"ad later", "line 1: expected \"ad complete\" or \"ad skip\""},
      {"screenshot shot.jpg", "line 1: screenshot wants a FILE.png"},
      {"quit now", "line 1: expected \"quit\""},
      {"press 1 2; wait 1", "line 1: only press, move, release and key can share a frame"},
      {"dump a.json; press 1 2", "line 1: only press, move, release and key"},
      {"\npress 1 2;; release 1 9", "line 2: nothing between two \";\""},
      {"press 1 2; move 3 z", "line 1: \"z\" is not a number"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message from the row before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(zentoro::Script::Parse(c.source, error)) << c.source;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.source << " said: " << error;
  }
}

}  // namespace
