#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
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
  // Spawned during the first frame's update: awake at once, start later in the same frame (so
  // it is set up before the frame is drawn) and its late update; its first update is the next
  // frame's.
  EXPECT_EQ(Only(journal, "a+late"),
            (std::vector<std::string>{"awake", "start", "late", "update", "late"}));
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

// Gives its object's children back to a pool when its object is removed.
class Lender : public Component {
 public:
  zen::ObjectRef pool;
  void OnDestroy() override {
    while (GetTransform().ChildCount() > 0) GetTransform().GetChild(0)->SetParent(&pool->transform);
  }
};

// A tree goes parents first: what the parent's OnDestroy takes out of it stays, unless it was
// removed in its own right; what is put under a removed object goes with it.
TEST(Lifecycle, WhatAParentGivesBackOnRemovalSurvivesIt) {
  std::vector<std::string> journal;
  Engine engine;
  auto& pool = Scene::Active().CreateObject("pool");
  auto& borrowed = Scene::Active().CreateObject("borrowed", &pool.transform);
  auto& grandchild = Scene::Active().CreateObject("grandchild", &borrowed.transform);
  borrowed.AddComponent<Recorder>(journal, "b");
  auto& removedToo = Scene::Active().CreateObject("removedToo", &pool.transform);
  auto& layout = Scene::Active().CreateObject("layout");
  layout.AddComponent<Lender>().pool = pool.Handle();
  engine.Frame(1.0f / 60);
  borrowed.transform.SetParent(&layout.transform);
  removedToo.transform.SetParent(&layout.transform);
  zen::ObjectRef borrowedRef = borrowed.Handle(), grandchildRef = grandchild.Handle();
  zen::ObjectRef removedRef = removedToo.Handle(), layoutRef = layout.Handle();

  Scene::Active().Destroy(&removedToo);
  Scene::Active().Destroy(&layout);
  EXPECT_TRUE(borrowed.IsPendingRemoval());
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(borrowedRef);
  EXPECT_TRUE(grandchildRef);
  EXPECT_EQ(borrowed.transform.Parent(), &pool.transform);
  EXPECT_FALSE(borrowed.IsPendingRemoval());
  for (const std::string& moment : Only(journal, "b")) EXPECT_NE(moment, "destroy");
  EXPECT_FALSE(removedRef) << "removed in its own right";
  EXPECT_FALSE(layoutRef);

  // Put under an object that is being removed, a child goes with it.
  auto& doomed = Scene::Active().CreateObject("doomed");
  Scene::Active().Destroy(&doomed);
  grandchild.transform.SetParent(&doomed.transform);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(grandchildRef);
  EXPECT_TRUE(borrowedRef);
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

// Runs a step of the frame on other objects: switches one back on, adds another, or has the
// scene drop what was removed, all in the middle of the update pass.
class Stage : public Component {
 public:
  void Update() override {
    if (wake) wake->SetActive(true);
    if (dropRemoved) Scene::Active().RemovePending();
    if (spawn) {
      auto& o = Scene::Active().CreateObject("spawned");
      o.AddComponent<Recorder>(*spawn, "spawned");
      spawn = nullptr;
    }
  }
  SceneObject* wake = nullptr;
  bool dropRemoved = false;
  std::vector<std::string>* spawn = nullptr;
};

// The frame leaves components without per-frame moments out of its passes; what changes in
// the middle of a pass still counts as it would in a pass over every object.
TEST(Lifecycle, ChangesInTheMiddleOfAnUpdatePassAreSeenLaterInThatPass) {
  std::vector<std::string> journal;
  Engine engine;
  Scene& scene = Scene::Active();
  auto& stageObject = scene.CreateObject("stage");
  auto& stage = stageObject.AddComponent<Stage>();
  // Objects with nothing to do each frame, between the stage and the recorders.
  for (int i = 0; i < 5; ++i)
    scene.CreateObject("plain " + std::to_string(i)).AddComponent<Switch>();
  auto& sleeper = scene.CreateObject("sleeper");
  sleeper.AddComponent<Recorder>(journal, "sleeper");
  auto& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<Recorder>(journal, "doomed");
  auto& last = scene.CreateObject("last");
  last.AddComponent<Recorder>(journal, "last");
  engine.Frame(1.0f / 60);
  ASSERT_EQ(Only(journal, "sleeper"),
            (std::vector<std::string>{"awake", "start", "update", "late"}));

  // Switched off, it misses a frame; switched on again by the stage's update, it runs in the
  // very pass that switched it on (it comes later in the scene).
  sleeper.SetActive(false);
  engine.Frame(1.0f / 60);
  journal.clear();
  stage.wake = &sleeper;
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "sleeper"), (std::vector<std::string>{"update", "late"}));

  // The scene's list shrinks in the middle of the pass: the objects after the removed one
  // still get their update, once.
  stage.wake = nullptr;
  scene.Destroy(&doomed);
  stage.dropRemoved = true;
  journal.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "last"), (std::vector<std::string>{"update", "late"}));
  EXPECT_EQ(Only(journal, "doomed"), std::vector<std::string>{"destroy"});

  // An object made during the pass waits for the next frame's updates.
  stage.dropRemoved = false;
  stage.spawn = &journal;
  journal.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "spawned"), (std::vector<std::string>{"awake", "start", "late"}));
  journal.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Only(journal, "spawned"), (std::vector<std::string>{"update", "late"}));
}

// Notes its start in a journal and then runs what it was given, as a component that sets up
// other objects in its Start does.
class StartNote : public Component {
 public:
  StartNote(std::vector<std::string>& journal, std::string id, std::function<void()> then = {})
      : journal_(journal), id_(std::move(id)), then_(std::move(then)) {}
  void Start() override {
    journal_.push_back(id_);
    if (then_) then_();
  }

 private:
  std::vector<std::string>& journal_;
  std::string id_;
  std::function<void()> then_;
};

// Starts go down the scene's list once a pass, each object's components in their order: what
// becomes ready further down during the pass starts in it, what becomes ready above the object
// being started waits for the next pass, which comes before the frame's updates.
TEST(Lifecycle, StartsFollowTheScenesListAndWhatAStartReadiesAboveWaitsForTheNextPass) {
  std::vector<std::string> starts;
  Engine engine;
  Scene& scene = Scene::Active();
  auto& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  scene.CreateObject("under hidden", &hidden.transform)
      .AddComponent<StartNote>(starts, "under hidden");
  auto& first = scene.CreateObject("first");
  first.AddComponent<StartNote>(starts, "first");
  auto& setter = scene.CreateObject("setter");
  auto& switchedOn = scene.CreateObject("switched on");
  auto& off = switchedOn.AddComponent<StartNote>(starts, "switched on");
  off.SetEnabled(false);
  setter.AddComponent<StartNote>(starts, "setter", [&] {
    scene.CreateObject("made").AddComponent<StartNote>(starts, "made");
    setter.AddComponent<StartNote>(starts, "setter's second");
    off.SetEnabled(true);
    hidden.SetActive(true);
    first.AddComponent<StartNote>(starts, "first's second");
  });
  scene.CreateObject("updates").AddComponent<Recorder>(starts, "updates");

  engine.Frame(1.0f / 60);
  EXPECT_EQ(starts,
            (std::vector<std::string>{"updates:awake", "first", "setter", "setter's second",
                                      "switched on", "updates:start", "made", "under hidden",
                                      "first's second", "updates:update", "updates:late"}));
}

// An object that was ready to start but hung under a switched-off parent starts once it is
// put back under an active one.
TEST(Lifecycle, AnObjectMovedOutFromUnderASwitchedOffParentStarts) {
  std::vector<std::string> starts;
  Engine engine;
  Scene& scene = Scene::Active();
  auto& off = scene.CreateObject("off");
  off.SetActive(false);
  auto& moved = scene.CreateObject("moved");
  moved.AddComponent<StartNote>(starts, "moved");
  moved.transform.SetParent(&off.transform);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(starts.empty());
  moved.transform.SetParent(nullptr);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(starts, std::vector<std::string>{"moved"});
}

}  // namespace
