// A script and a seed replay a match exactly: the same tournament played twice from a fresh
// data folder with the same seed dumps the same state at every step, to the last digit; another
// seed changes what the seed draws (whether the camera follows a kick, the ball's tumble).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameRun.h"

namespace {

using Replay = GameRun;

const char* const kDumps[] = {"kick1.json", "paused.json", "kick2.json", "kick3.json", "end.json"};

TEST_F(Replay, TheSameScriptAndSeedGiveTheSameMatchAndAnotherSeedDrawsOtherwise) {
  auto play = [&](int seed) {
    std::filesystem::remove_all(dir_ / "data");
    for (const char* name : kDumps) std::filesystem::remove(dir_ / name);
    EXPECT_EQ(Play("replay_tournament.txt", "--mode tournament --seed " + std::to_string(seed)), 0)
        << Log();
    std::map<std::string, std::string> texts;
    for (const char* name : kDumps) texts[name] = Read(name);
    return texts;
  };
  const auto first = play(3);
  const auto again = play(3);
  const auto other = play(4);

  for (const char* name : kDumps) {
    ASSERT_FALSE(first.at(name).empty()) << name << " was not written";
    EXPECT_EQ(first.at(name), again.at(name)) << name << " differs between two runs of seed 3";
  }
  // The script did what it says: a pause in mid flight, kicks that counted, a finished match.
  const auto dump = [](const std::string& text) { return nlohmann::json::parse(text); };
  EXPECT_EQ(dump(first.at("paused.json"))["paused"], true);
  EXPECT_EQ(dump(first.at("kick3.json"))["match"]["balls"], 2);
  EXPECT_GT(dump(first.at("kick3.json"))["match"]["score"].get<int>(), 0);
  EXPECT_EQ(dump(first.at("end.json"))["gameOver"], true);

  // What the seed draws, kick by kick: another seed draws it otherwise somewhere.
  bool drawnOtherwise = false;
  for (const char* name : kDumps) {
    const auto a = dump(first.at(name))["field"], b = dump(other.at(name))["field"];
    drawnOtherwise = drawnOtherwise || a["cameraFollows"] != b["cameraFollows"] ||
                     a["ball"]["spin"] != b["ball"]["spin"];
  }
  EXPECT_TRUE(drawnOtherwise) << "seeds 3 and 4 drew the same camera and tumble at every step";
}

}  // namespace
