/*
 * Checks the level files and the scenes made from them, from raw JSON up to a loaded stadium. The
 * first tests feed LevelLayout and LevelList good and bad input and read the error text or the
 * log; the next hold the shipped lists to their limits. Then each shipped layout is spawned
 * through LevelTemplate and measured, and each stadium is loaded by its place in the build list
 * and searched for what a match needs. The log is shared by all of these, so tests that count or
 * search its lines clear it first and switch its echo back on at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameBuildList.h"
#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/match/FieldFigures.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/economy/InventoryLoader.h"
#include "game/field/Footballer.h"
#include "game/field/GoalKeeperVariator.h"
#include "game/field/Goalkeeper.h"
#include "game/match/GameLogic.h"

namespace {

using zentoro::LevelLayout;
using zentoro::LevelList;
using zentoro::LevelTemplate;

// An unreadable file gives an empty list here, not a failure; the size checks on the shipped lists
// are what catch that.
LevelList Shipped(const char* file) {
  return LevelList::Load(LevelList::ContentPath(file));
}

// `says` is only a part of the expected message, so the wording around it may change without
// breaking the case.
struct BadLayout {
  const char* json;
  const char* says;
};

TEST(LevelLayout, BadEntriesAreRefusedWithAReason) {
  const BadLayout cases[] = {
      {R"({"distance": 20})", "needs a \"name\""},
      {R"({"name": "X", "distance": "far"})", "\"distance\" has the wrong type"},
      {R"({"name": "X", "distance": 60})", "\"distance\" must be 12 to 40"},
      {R"({"name": "X", "wallCount": 7})", "\"wallCount\" must be a whole number from 0 to 5"},
      {R"({"name": "X", "wallCount": 1e30})", "\"wallCount\" must be a whole number from 0 to 5"},
      {R"({"name": "X", "wallCount": 4294967299})", "\"wallCount\" must be a whole number"},
      {R"({"name": "X", "wallCount": 2.9})", "\"wallCount\" must be a whole number"},
      {R"({"name": "X", "wallCount": -1})", "\"wallCount\" must be a whole number"},
      {R"({"name": "X", "wallCount": true})", "\"wallCount\" has the wrong type"},
      {R"({"name": "X", "angle": 1e300})", "\"angle\" must be -60 to 60"},
      {R"({"name": "X", "keeperSpeed": -3})", "\"keeperSpeed\" must be 0 to 10"},
      {R"({"name": "X", "wallMoveRange": 1e39})", "\"wallMoveRange\" must be 0 to 5"},
      {R"({"name": "X", "bonus": [0, 1e39]})", "\"bonus\" must be a pair within"},
      {R"({"name": "X", "keeperRange": [1, -1]})", "\"keeperRange\" must run from low to high"},
      {R"({"name": "X", "ownBonusBall": 1})", "\"ownBonusBall\" has the wrong type"},
      {R"({"name": "X", "keeperRange": [1]})", "\"keeperRange\" must be a pair of numbers"},
      {R"([1, 2])", "a level must be an object or null"},
      {R"({"name": "X", "hint": {"length": 300}})", "\"hint\": must be an object with a \"text\""},
      {R"({"name": "X", "hint": {"text": "A", "bow": "wide"}})", "\"bow\" has the wrong type"},
      {R"({"name": "X", "hint": {"text": "A", "length": 100, "endX": 120}})",
       "a length longer than its \"endX\""},
  };
  // Every text here is valid JSON, so parse succeeds and the refusal has to come from FromJson.
  // The error string is new for each case, so a message from an earlier one cannot satisfy the
  // search.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelLayout::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(LevelLayout, WholeNumbersWrittenAsFloatsAreWholeNumbers) {
  std::string error;
  auto layout =
      LevelLayout::FromJson(nlohmann::json::parse(R"({"name": "X", "wallCount": 4.0})"), error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->wallCount, 4);
}

TEST(LevelLayout, AFileThatIsNoLevelFileIsOneLineAndAnEmptyList) {
  zen::Log::SetEcho(false);
  // A directory, a device that never runs out of bytes and a path that does not exist. The second
  // one means that Load must stop reading by itself, or this test would never end.
  for (const char* path : {"/", "/dev/zero", "/nonexistent.json"}) {
    zen::Log::Clear();
    EXPECT_TRUE(LevelList::Load(path).entries.empty()) << path;
    EXPECT_EQ(zen::Log::Lines().size(), 1u) << path;
  }
  zen::Log::SetEcho(true);
}

TEST(LevelLayout, AFileWithABadEntryKeepsTheRestAndSaysWhichEntry) {
  zen::Log::SetEcho(false);
  zen::Log::Clear();
  const std::string path = ::testing::TempDir() + "/levels_bad_entry.json";
  {
    // The inner block closes the stream, so the text is on disk before Load opens the same path.
    std::ofstream out(path);
    out << R"([{"name": "A"}, {"name": "B", "distance": 99}, null])";
  }
  LevelList list = LevelList::Load(path);
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_TRUE(list.entries[0]);
  // A refused entry keeps its slot, so later entries keep their index. The null is an empty slot
  // too, but a permitted one: only the refused entry adds a log line, and it is counted from zero,
  // so "B" is entry 1.
  EXPECT_FALSE(list.entries[1]);
  EXPECT_FALSE(list.entries[2]);
  ASSERT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_NE(zen::Log::Lines()[0].find("entry 1"), std::string::npos);

  zen::Log::Clear();
  EXPECT_TRUE(LevelList::Load(::testing::TempDir() + "/no_such_levels.json").entries.empty());
  EXPECT_EQ(zen::Log::Lines().size(), 1u);
  zen::Log::SetEcho(true);
}

TEST(ShippedLevels, TheListsHaveTheirSizesAndRealFreeKicks) {
  LevelList tutorial = Shipped("tutorial.json");
  LevelList practice = Shipped("practice.json");
  LevelList tournament = Shipped("tournament.json");
  ASSERT_EQ(tutorial.entries.size(), 3u);
  EXPECT_GE(practice.entries.size(), 6u);
  ASSERT_GE(tournament.entries.size(), 13u);
  EXPECT_FALSE(tournament.entries.back()) << "the tournament list ends in an empty slot";
  EXPECT_TRUE(tutorial.entries[2] && tutorial.entries[2]->ownBonusBall);
  for (const LevelList* list : {&practice, &tournament}) {
    for (size_t i = 0; i + 1 < list->entries.size(); ++i) {
      ASSERT_TRUE(list->entries[i]) << "entry " << i;
      const LevelLayout& l = *list->entries[i];
      EXPECT_GE(l.distance, 16.0f) << l.name;
      EXPECT_LE(l.distance, 32.0f) << l.name;
      EXPECT_LE(std::fabs(l.angle), 35.0f) << l.name;
      EXPECT_GE(l.wallCount, 2) << l.name;
      EXPECT_LE(l.wallCount, 5) << l.name;
      // With the goal's middle at x 0, its posts stand 3.66 m to either side and its bar is 2.44 m
      // up. Keeping 0.4 m from each leaves x within 3.26 and y between 0.4 and 2.04.
      EXPECT_LE(std::fabs(l.bonus.x), 3.66f - 0.4f) << l.name;
      EXPECT_GT(l.bonus.y, 0.4f) << l.name;
      EXPECT_LT(l.bonus.y, 2.44f - 0.4f) << l.name;
    }
  }
}

class LevelTemplates : public ::testing::Test {
 protected:
  // Made anew for each test and needed before anything is spawned, since the tests reach its scene
  // through Scene::Active().
  zen::Engine engine;
};

TEST_F(LevelTemplates, ALevelHoldsItsPostsWallAndKeeperWhereTheyBelong) {
  for (const char* file : {"tutorial.json", "practice.json", "tournament.json"}) {
    for (const auto& entry : Shipped(file).entries) {
      if (!entry) continue;
      const LevelLayout& l = *entry;
      zen::ObjectRef level = zen::Scene::Active().Spawn(*LevelTemplate::Make(l));
      const zen::Transform& root = level->transform;
      // Taken at the ball's own height, so the direction from ball to goal is level and can be
      // compared with the ball's forward directly.
      const glm::vec3 goal(0.0f, 0.11f, 0.0f);

      const zen::Transform* ball = root.Find("BallSpawnPoint");
      ASSERT_NE(ball, nullptr) << l.name;
      const glm::vec3 b = ball->Position();
      EXPECT_NEAR(b.y, 0.11f, 1e-5f);
      // Measured on the ground from the goal's middle, so a kick from an angle has the same
      // distance as a straight one.
      EXPECT_NEAR(glm::length(glm::vec2(b.x, b.z)), l.distance, 1e-3f) << l.name;
      // The ball's forward is the kick towards the middle of the goal.
      EXPECT_GT(glm::dot(ball->Forward(), glm::normalize(goal - b)), 0.9999f) << l.name;

      const zen::Transform* camera = root.Find("CameraSpawnPoint");
      ASSERT_NE(camera, nullptr) << l.name;
      EXPECT_GT(camera->Position().y, b.y + 1.0f) << l.name;
      // The dot product is how far the camera lies along the kick, seen from the ball; below -2
      // means more than 2 m behind it, whatever the sideways offset.
      EXPECT_LT(glm::dot(camera->Position() - b, ball->Forward()), -2.0f) << l.name;
      // It looks along the kick, down a little.
      const glm::vec3 look = camera->Forward();
      // The downward tilt is taken out and the rest brought back to length 1, so this compares the
      // heading alone. The tilt has its own check below.
      EXPECT_GT(glm::dot(glm::normalize(glm::vec3(look.x, 0, look.z)), ball->Forward()), 0.9999f)
          << l.name;
      EXPECT_LT(look.y, 0.0f) << l.name;

      const zen::Transform* bonus = root.Find("BonusPoint");
      ASSERT_NE(bonus, nullptr);
      EXPECT_LT(std::fabs(bonus->Position().x), 3.66f);
      EXPECT_GT(bonus->Position().y, 0.0f);
      EXPECT_LT(bonus->Position().y, 2.44f);

      // Child 0 holds the wall's points, each 9.15 m out, each with its walker and no wall
      // player of its own: the equipped ones come from the match's pool.
      EXPECT_NE(level->GetComponent<zentoro::InventoryLoader>(), nullptr);
      // The wall is found by its place and not by a name, so it has to stay the first child of the
      // level.
      const zen::Transform* wall = root.GetChild(0);
      ASSERT_EQ(wall->ChildCount(), l.wallCount) << l.name;
      for (const zen::Transform* point : wall->Children()) {
        // Only the depth along the kick counts. A point 1 m to the side is about 9.20 m from the
        // ball in a straight line, yet its depth is still 9.15, so the whole wall stands in one
        // line across the kick.
        EXPECT_NEAR(glm::dot(point->Position() - b, ball->Forward()), 9.15f, 0.01f) << l.name;
        EXPECT_NE(point->Object().GetComponent<zentoro::Footballer>(), nullptr);
        EXPECT_EQ(point->ChildCount(), 0) << l.name;
      }

      // The keeper walks; under him wait the eight keeper models, hidden, in guard order.
      const zen::Transform* keeper = root.Find("Goalkeeper");
      ASSERT_NE(keeper, nullptr);
      EXPECT_NE(keeper->Object().GetComponent<zentoro::Goalkeeper>(), nullptr);
      EXPECT_LT(std::fabs(keeper->Position().z), 1.0f);
      auto* variator = keeper->Object().GetComponent<zentoro::GoalKeeperVariator>();
      ASSERT_NE(variator, nullptr);
      // Has to stop the test on a wrong size, because the loop below indexes eight entries.
      ASSERT_EQ(variator->m_GoalKeepers.size(), 8u);
      for (int k = 0; k < 8; ++k) {
        const zen::SceneObject& model = *variator->m_GoalKeepers[k];
        EXPECT_EQ(model.Name(), "Goalkeeper_" + std::to_string(k));
        EXPECT_EQ(model.Tag(), "Goalkeeper");
        EXPECT_EQ(model.transform.Parent(), keeper);
        EXPECT_NE(model.GetComponent<zen::Collider>(), nullptr);
      }

      EXPECT_EQ(root.Find("Bonus_Ball") != nullptr, l.ownBonusBall) << l.name;
      EXPECT_EQ(root.Find("Arrow") != nullptr, l.ownBonusBall) << l.name;
      // The level goes and a frame runs before the next one is spawned, so that levels do not pile
      // up in the one scene this test uses.
      zen::Scene::Active().Destroy(level.Get());
      engine.Frame(1.0f / 60);
    }
  }
}

// The order matters as well as the names: the tests below load stadium k by index k, which holds
// only while the menu is at 0. The last check looks the menu up under its other spelling.
TEST(BuildList, MenuThenFourStadiumsAndTheMenusOtherName) {
  zen::BuildList list = zentoro::MakeBuildList();
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.NameAt(0), "MainMenu");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(list.NameAt(k), "Stadium_" + std::to_string(k));
  EXPECT_EQ(list.IndexOf("mainMenu"), 0);
}

TEST_F(LevelTemplates, EveryStadiumSceneHoldsWhatTheMatchLooksFor) {
  zen::Log::SetEcho(false);
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  for (int k = 1; k <= 4; ++k) {
    // Cleared for each stadium, so the search of the log at the end of the loop sees only what
    // this one reported.
    zen::Log::Clear();
    engine.Scenes().LoadSceneImmediately(k);
    engine.Frame(1.0f / 60);
    zen::Scene& scene = zen::Scene::Active();
    zen::SceneObject* gate = scene.Find("football_gate");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->transform.Find("gate_net_cloth"), nullptr);
    EXPECT_TRUE(gate->transform.Find("gate_net_cloth")->Object().ActiveSelf());  // switched on
    int posts = 0, nets = 0;
    for (const zen::Transform* part : gate->transform.Children()) {
      // The tag checks give true or false, which add up as 1 or 0.
      posts += part->Object().CompareTag(zentoro::tags::GatePost);
      nets += part->Object().CompareTag(zentoro::tags::GateNet);
    }
    EXPECT_EQ(posts, 3);
    EXPECT_GE(nets, 3);
    EXPECT_NE(scene.FindWithTag(zentoro::tags::GoalTrigger), nullptr);
    bool back = false;
    // Every out trigger must have a collider that is a trigger, while a single one named "Back" is
    // enough to set the flag.
    for (zen::SceneObject* out : scene.FindAllWithTag(zentoro::tags::OutTrigger)) {
      back = back || out->Name() == "Back";
      EXPECT_TRUE(out->GetComponent<zen::Collider>()->isTrigger);
    }
    EXPECT_TRUE(back);
    EXPECT_NE(scene.FindWithTag(zentoro::tags::Ground), nullptr);
    EXPECT_NE(scene.FindWithTag(zentoro::tags::Tribunes), nullptr);
    // Searches inactive objects as well, so the bonuses are found whether or not they are switched
    // on at this moment.
    ASSERT_NE(scene.FindIncludingInactive("Bonus_Ball"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("Bonus_Ball")->Tag(), "BonusBall");
    EXPECT_EQ(scene.FindIncludingInactive("Bonus_Time")->Tag(), "BonusTime");
    zen::SceneObject* canvas = scene.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->transform.Find("Loading"), nullptr);
    zen::Camera* camera = zen::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(camera->GetTransform().ChildCount(), 1);
    EXPECT_NE(camera->GetTransform().Find("TournamentCompleted_Point"), nullptr);
    auto* logic = zentoro::GameLogic::instance;
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->m_AllObstacles.size(), 8u);
    // Five is also the largest wallCount a layout may ask for.
    for (const auto& set : logic->m_AllObstacles) EXPECT_GE(set.size(), 5u);
    EXPECT_TRUE(logic->level);  // the first level is in place
    // Nothing the match looks for is missing: it reported nothing.
    for (const auto& line : zen::Log::Lines()) {
      EXPECT_EQ(line.find("Match"), std::string::npos) << line;
      EXPECT_EQ(line.find("Level"), std::string::npos) << line;
    }
  }
  zen::Log::SetEcho(true);
}

}  // namespace

namespace {

// Each stadium has its own look: its sky, and two of them their weather.
TEST(StadiumLooks, EachStadiumLooksItsOwnAndTheNightAndTheSnowShow) {
  zen::Engine engine;
  zen::Log::SetEcho(false);
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  std::vector<glm::vec4> skies;
  for (int k = 1; k <= 4; ++k) {
    engine.Scenes().LoadSceneImmediately(k);
    engine.Frame(1.0f / 60);
    zen::Scene& scene = zen::Scene::Active();
    const glm::vec4 sky = zen::Camera::Main()->clearColor;
    // The list holds only the skies of earlier stadiums, so each pair is compared once, six in
    // all. Adding this sky before the loop would compare it with itself, and a distance of 0 would
    // fail.
    for (const glm::vec4& other : skies) EXPECT_GT(glm::length(sky - other), 0.1f) << k;
    skies.push_back(sky);
    int floodlights = 0;
    // Counts by exact name over all objects of the scene, as Find would give only one and the
    // night stadium needs three.
    for (const auto& o : scene.Objects()) floodlights += o->Name() == "Floodlights";
    EXPECT_EQ(floodlights, k == 3 ? 3 : 0) << "one strip of lamps under each stand's roof";
    zen::SceneObject* snow = scene.Find("SnowLook");
    EXPECT_EQ(snow != nullptr, k == 4) << k;
    if (snow) {
      engine.Frame(1.0f / 60);
      size_t flakes = 0;
      for (zen::Transform* cloud : snow->transform.Children()) {
        auto* system = cloud->Object().GetComponent<zen::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->IsPlaying());
        // Summed over all the clouds, so the count below is for the whole snowfall and no single
        // cloud has to reach it.
        flakes += system->ParticleCount();
      }
      EXPECT_GT(flakes, 300u) << "snowing from the first frames";
    }
  }
  // The list starts at 0 and the stadiums at 1, so skies[2] belongs to stadium 3, the one with the
  // floodlights, and skies[0] to stadium 1.
  EXPECT_LT(skies[2].r + skies[2].g + skies[2].b, 0.8f) << "the night's horizon is dark";
  EXPECT_GT(skies[0].r + skies[0].g + skies[0].b, 2.0f) << "the day's is bright";
  zen::Log::SetEcho(true);
}

// The ground is the pitch and, around it, the surround with a hole under the pitch: together
// they leave no gap anywhere, and the surround lies nowhere under the pitch but its edges.
TEST(StadiumLooks, TheGroundHasNoGapAndNothingUnderThePitch) {
  zen::Engine engine;
  zen::Log::SetEcho(false);
  engine.Scenes().SetBuildList(zentoro::MakeBuildList());
  engine.Scenes().LoadSceneImmediately(1);
  zen::Scene& scene = zen::Scene::Active();
  // Whether a ground mesh covers a point of the xz plane.
  auto covers = [](const zen::SceneObject& o, glm::vec2 p) {
    const zen::Mesh& m = *o.GetComponent<zen::MeshFilter>()->mesh;
    const glm::mat4 world = o.transform.LocalToWorld();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      glm::vec2 v[3];
      for (int k = 0; k < 3; ++k) {
        glm::vec4 w = world * glm::vec4(m.positions[m.indices[t + k]], 1.0f);
        v[k] = {w.x, w.z};
      }
      // The cross product's sign tells on which side of the edge from a to b the point lies. For
      // corners (0,0), (2,0), (0,2) the point (0.5,0.5) gives 1, 2 and 1, all of one sign and so
      // inside; (2,2) gives 4, -4 and 4, which is outside.
      auto side = [&](int a, int b) {
        glm::vec2 e = v[b] - v[a], q = p - v[a];
        return e.x * q.y - e.y * q.x;
      };
      const float s0 = side(0, 1), s1 = side(1, 2), s2 = side(2, 0);
      // Either sign will do, so the winding of the triangles does not matter. Zero counts as
      // inside, so a point exactly on a seam between two triangles is no gap.
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
  };
  zen::SceneObject* pitch = scene.Find("PitchLook");
  zen::SceneObject* surround = scene.Find("SurroundLook");
  ASSERT_TRUE(pitch && surround);
  // Shifts the mesh's own bounds by the position alone, which fits the world only while the pitch
  // is neither turned nor scaled.
  const glm::vec3 lo =
      pitch->transform.Position() + pitch->GetComponent<zen::MeshFilter>()->mesh->BoundsMin();
  const glm::vec3 hi =
      pitch->transform.Position() + pitch->GetComponent<zen::MeshFilter>()->mesh->BoundsMax();
  int gaps = 0, hidden = 0;
  // Samples the middles of half-metre squares, 400 by 400 points. Steps of 0.5 from a quarter are
  // exact in a float, so the grid does not drift.
  for (float x = -99.75f; x < 100; x += 0.5f)
    for (float z = -129.75f; z < 70; z += 0.5f) {
      const glm::vec2 p(x, z);
      const bool onPitch = covers(*pitch, p), onSurround = covers(*surround, p);
      gaps += !onPitch && !onSurround;
      // The surround may reach up to 1.5 m in under the pitch's edges, and a point in that strip
      // is not counted as hidden.
      const bool inner = x > lo.x + 1.5f && x < hi.x - 1.5f && z > lo.z + 1.5f && z < hi.z - 1.5f;
      hidden += inner && onSurround;
    }
  EXPECT_EQ(gaps, 0) << "points of the ground with neither the pitch nor the surround";
  EXPECT_EQ(hidden, 0) << "points well inside the pitch with the surround under them";
  zen::Log::SetEcho(true);
}

}  // namespace
