/*
 * Checks how the scene manager swaps scenes and how templates fill them. The fixture registers two
 * scenes and enters the first at once; tests then request a load, which only takes effect when a
 * frame is stepped, and compare the active scene before and after. Handles taken before the switch
 * show which objects lived through it. The last test spawns object trees from a template, with no
 * scene change involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// The tags these tests give their shapes (the game declares its own).
constexpr zen::SceneTag kBall{"Ball"};

using zen::Engine;
using zen::Scene;

// The order of the Add calls sets the build index: MainMenu is 0 and Stadium_1 is 1, numbers the
// tests use directly. The alias takes no index of its own but resolves to 0.
zen::BuildList TwoScenes() {
  zen::BuildList list;
  list.Add("MainMenu", [](Scene& s) { s.CreateObject("MenuThing"); });
  list.Add("Stadium_1", [](Scene& s) { s.CreateObject("Pitch"); });
  list.AddAlias("mainMenu", "MainMenu");
  return list;
}

class SceneLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().SetBuildList(TwoScenes());
    // Loads without waiting for a frame, so MainMenu is already active when a test body begins.
    engine.Scenes().LoadSceneImmediately(0);
  }
  Engine engine;
};

TEST_F(SceneLoading, ALoadKeepsSurvivorsAndRemovesTheRest) {
  auto& keeper = Scene::Active().CreateObject("Keeper");
  keeper.SetSurvivesSceneChange(true);
  // The child is never marked as a survivor itself; it stays because its parent does.
  auto& keeperChild = Scene::Active().CreateObject("KeeperChild", &keeper.transform);
  // A handle can still be asked after its object is gone and then reads as false, which a plain
  // reference could not do.
  zen::ObjectRef menuThing = Scene::Active().Find("MenuThing")->Handle();
  zen::ObjectRef keeperRef = keeper.Handle();
  zen::ObjectRef childRef = keeperChild.Handle();

  ASSERT_TRUE(engine.Scenes().LoadScene(1));
  EXPECT_EQ(Scene::Active().Name(), "MainMenu");  // switches at the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Scene::Active().Name(), "Stadium_1");
  EXPECT_EQ(Scene::Active().BuildIndex(), 1);
  EXPECT_FALSE(menuThing);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(childRef);
  EXPECT_NE(Scene::Active().Find("Keeper"), nullptr);
  EXPECT_NE(Scene::Active().Find("Pitch"), nullptr);
}

TEST_F(SceneLoading, MainMenuAndItsAliasLoadTheSameScene) {
  EXPECT_EQ(engine.Scenes().GetBuildList().IndexOf("mainMenu"), 0);
  EXPECT_EQ(engine.Scenes().GetBuildList().IndexOf("MainMenu"), 0);
  // Leaves MainMenu first, otherwise loading it through the alias would change nothing that the
  // test could see.
  engine.Scenes().LoadScene(1);
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(engine.Scenes().LoadScene("mainMenu"));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Scene::Active().Name(), "MainMenu");
}

TEST_F(SceneLoading, UnknownScenesAreRefusedWithALogLine) {
  zen::Log::Clear();
  // Valid indices are 0 and 1. Each refusal logs one line, and the frame stepped afterwards shows
  // that no switch was left queued.
  EXPECT_FALSE(engine.Scenes().LoadScene(7));
  EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
  EXPECT_EQ(zen::Log::Lines().size(), 2u);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Scene::Active().Name(), "MainMenu");
}

TEST_F(SceneLoading, AnAsynchronousLoadSwitchesOnlyAfterActivationIsAllowed) {
  auto op = engine.Scenes().LoadSceneAsync("Stadium_1");
  ASSERT_TRUE(op);
  // Held back like this, the load stops at a progress of 0.9 however many frames pass, and
  // finishes in the first frame after the flag is set again.
  op->allowSceneActivation = false;
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(Scene::Active().Name(), "MainMenu");
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  op->allowSceneActivation = true;
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Scene::Active().Name(), "Stadium_1");
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneLoading, TemplatesBuildFreshTreesThatAwakeOnSpawn) {
  struct Marker : zen::Component {
    // Points at the test's counter, since the components are made inside the template and the test
    // holds no reference to them.
    int* awakes;
    explicit Marker(int* a) : awakes(a) {}
    void Awake() override { ++*awakes; }
  };
  int awakes = 0;
  // Runs anew for every Spawn, so two spawns give two roots, each with its own Look child.
  auto tmpl = zen::MakeTemplate("Ball", [&awakes](zen::SceneObject& root) {
    root.SetTag(kBall);
    auto& look = root.GetScene()->CreateObject("Look", &root.transform);
    look.AddComponent<Marker>(&awakes);
  });
  auto a = Scene::Active().Spawn(*tmpl, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  auto b = Scene::Active().Spawn(*tmpl, {4, 5, 6}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(awakes, 2);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_EQ(a->Name(), "Ball");
  EXPECT_EQ(a->transform.GetChild(0)->Object().Name(), "Look");
  // Look has no offset of its own, so its world position equals the one its root was spawned at.
  EXPECT_EQ(b->transform.GetChild(0)->Position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(Scene::Active().FindAllWithTag(kBall).size(), 2u);
}

// A tag is a declared name: a bare string (a misspelling waiting to happen) is not one.
static_assert(!std::is_convertible_v<const char*, zen::SceneTag>);
// is_convertible looks at implicit conversion only, so the explicit form used for kBall still
// compiles.
static_assert(!std::is_convertible_v<std::string, zen::SceneTag>);

}  // namespace
