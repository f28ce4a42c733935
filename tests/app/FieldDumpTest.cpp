#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"

namespace {

// A saved record with ball item `ball` and wall-player item `guards` in use, as the player's
// own would be after buying them.
std::string Record(int ball, int guards) {
  auto list = [](int count, int used) {
    std::string items;
    for (int i = 0; i < count; ++i) {
      items += std::string(i ? "," : "") + R"({"m_Price":0,"m_IsPurchased":true,"m_IsEquiped":)" +
               (i == used ? "true" : "false") + "}";
    }
    return "[" + items + "]";
  };
  return R"({"m_Balls":)" + list(40, ball) + R"(,"m_Stadiums":)" + list(4, 0) +
         R"(,"m_Obstacles":)" + list(8, guards) +
         R"(,"m_Coins":0,"m_TourHighScore":0,"m_TimeAttackHighScore":0,"m_SoundOption":true})";
}

// How many stand in the wall of the first tournament level.
int FirstLevelsWall() {
  std::ifstream in(std::string(ZEN_SOURCE_CONTENT) + "/levels/tournament.json");
  nlohmann::json levels = nlohmann::json::parse(in);
  return levels.at(0).value("wallCount", 3);
}

using FieldDump = GameRun;

// What the player put in use through the stored record is what the match shows, and the dump
// says so.
TEST_F(FieldDump, TheMatchShowsTheEquippedGuardsKeeperAndBall) {
  struct Case {
    int ball, guards;
    float scale;
    const char* collider;
  };
  const Case cases[] = {{0, 2, 1.0f, "sphere"},
                        {33, 7, 1.0f, "capsule"},
                        {38, 0, 1.0f / 3.0f, "sphere"},
                        {39, 5, 0.5f, "sphere"}};
  {
    std::ofstream script(Path("field.txt"));
    script << "wait 1.2\ndump field.json\nquit\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("ball " + std::to_string(c.ball) + ", guards " + std::to_string(c.guards));
    std::filesystem::remove_all(Path("data"));
    ASSERT_EQ(Zentoro("prefs set PlayerData '" + Record(c.ball, c.guards) + "'"), 0) << Log();
    ASSERT_EQ(Zentoro("--headless --mode tournament --seed 2 --script field.txt"), 0) << Log();
    nlohmann::json field = Dump("field.json")["field"];
    ASSERT_TRUE(field.is_object()) << Log();
    EXPECT_EQ(field["guardKind"], c.guards);
    EXPECT_EQ(field["keeperKind"], c.guards);
    EXPECT_EQ(field["wallPlayers"], FirstLevelsWall());
    EXPECT_EQ(field["ball"]["item"], c.ball);
    EXPECT_NEAR(field["ball"]["scale"].get<double>(), c.scale, 1e-5);
    EXPECT_EQ(field["ball"]["collider"], c.collider);
  }
}

}  // namespace
