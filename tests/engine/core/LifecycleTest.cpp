#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace {

using zen::Component;
using zen::Engine;
using zen::Scene;
using zen::SceneObject;

// Records every lifecycle moment it sees, with a shared journal so orders can be compared.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string id)
      : journal_(journal), id_(std::move(id)) {}
  void Awake() override { journal_.push_back(id_ + ":awake"); }
  void Start() override { journal_.push_back(id_ + ":start"); }
  void Update() override {
    ++updates;
    journal_.push_back(id_ + ":update");
    if (spawnOnFirstUpdate && updates == 1) {
      auto& o = Scene::Active().CreateObject("late");
      o.AddComponent<Recorder>(journal_, id_ + "+late");
    }
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { journal_.push_back(id_ + ":late"); }
  void OnDestroy() override { journal_.push_back(id_ + ":destroy"); }

  int updates = 0;
  int fixedUpdates = 0;
  bool spawnOnFirstUpdate = false;

 private:
  std::vector<std::string>& journal_;
  std::string id_;
};

std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& id) {
  std::vector<std::string> out;
  for (const auto& e : journal)
    if (e.rfind(id + ":", 0) == 0) out.push_back(e.substr(id.size() + 1));
  return out;
}

TEST(Lifecycle, CreatedThenStartThenPerFrameForObjectsSpawnedBeforeAndDuringAFrame) {
  std::vector<std::string> journal;  // outlives the engine, which reports removals
  Engine engine;
  auto& first = Scene::Active().CreateObject("first");
  auto& rec = first.AddComponent<Recorder>(journal, "a");
  rec.spawnOnFirstUpdate = true;
  EXPECT_EQ(Only(journal, "a"), std::vector<std::string>{"awake"});  // awake at once

  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "a"),
            (std::vector<std::string>{"awake", "start", "update", "late", "update", "late"}));
  // Spawned during the first frame's update: awake at once, start before its first update,
  // which is the next frame.
  EXPECT_EQ(Only(journal, "a+late"),
            (std::vector<std::string>{"awake", "start", "update", "late"}));
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
  std::vector<std::string> journal;  // outlives the engine, which reports removals
  Engine engine;
  auto& parent = Scene::Active().CreateObject("parent");
  parent.SetActive(false);
  auto& child = Scene::Active().CreateObject("child", &parent.transform);
  auto& rec = child.AddComponent<Recorder>(journal, "c");
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  parent.SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "c"), (std::vector<std::string>{"awake", "start", "update", "late"}));
  EXPECT_EQ(rec.updates, 1);
}

TEST(Lifecycle, FixedStepsRunFiftyTimesPerSimulatedSecondAtSixtyFrames) {
  std::vector<std::string> journal;  // outlives the engine, which reports removals
  Engine engine;
  auto& rec = Scene::Active().CreateObject("o").AddComponent<Recorder>(journal, "a");
  for (int i = 0; i < 60 * 4; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(rec.fixedUpdates, 200);
  EXPECT_NEAR(zen::Time::Now(), 4.0, 1e-4);
}

TEST(Lifecycle, TimeScaleSlowsGameTimeAndFixedSteps) {
  std::vector<std::string> journal;  // outlives the engine, which reports removals
  Engine engine;
  auto& rec = Scene::Active().CreateObject("o").AddComponent<Recorder>(journal, "a");
  zen::Time::SetTimeScale(0.5f);
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
  EXPECT_NEAR(zen::Time::Now(), 1.0, 1e-4);
  EXPECT_NEAR(zen::Time::UnscaledNow(), 2.0, 1e-4);
  EXPECT_EQ(rec.fixedUpdates, 50);
}

TEST(Lifecycle, RemovedObjectReadsAsNoneAndTakesItsChildren) {
  std::vector<std::string> journal;  // outlives the engine, which reports removals
  Engine engine;
  auto& parent = Scene::Active().CreateObject("parent");
  auto& child = Scene::Active().CreateObject("child", &parent.transform);
  child.AddComponent<Recorder>(journal, "c");
  zen::ObjectRef parentRef = parent.Handle();
  zen::ObjectRef childRef = child.Handle();
  auto recRef = child.GetRef<Recorder>();
  engine.Frame(1.0f / 60);

  Scene::Active().Destroy(&parent);
  EXPECT_TRUE(parentRef);  // removal takes effect at the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(Scene::Active().Find("child"), nullptr);
  EXPECT_EQ(Scene::Active().Objects().size(), 0u);
  EXPECT_EQ(Only(journal, "c").back(), "destroy");
}

// Counts enable/disable moments.
class Switch : public Component {
 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0, disables = 0;
};

TEST(Lifecycle, SwitchingAnObjectOffDisablesItsOwnComponentsAndItsChildren) {
  Engine engine;
  auto& parent = Scene::Active().CreateObject("parent");
  auto& own = parent.AddComponent<Switch>();
  auto& child = Scene::Active().CreateObject("child", &parent.transform);
  auto& kid = child.AddComponent<Switch>();
  auto& offChild = Scene::Active().CreateObject("off", &parent.transform);
  auto& off = offChild.AddComponent<Switch>();
  offChild.SetActive(false);
  EXPECT_EQ(off.disables, 1);

  parent.SetActive(false);
  EXPECT_EQ(own.disables, 1);
  EXPECT_EQ(kid.disables, 1);
  EXPECT_EQ(off.disables, 1);  // already off by itself: no second call
  parent.SetActive(true);
  EXPECT_EQ(own.enables, 2);
  EXPECT_EQ(kid.enables, 2);
  EXPECT_EQ(off.enables, 1);
}

}  // namespace
