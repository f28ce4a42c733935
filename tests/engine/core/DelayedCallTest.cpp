/*
 * Checks calls and coroutines that a component asks for by name and the engine's scheduler runs
 * later. A test puts a Caller on an object in the active scene, schedules something on it, steps
 * the engine in frames of 1/60 s and reads what the Caller recorded. Names are looked up in the
 * table the Caller hands out, so a method missing from it can't be called this way. Time moves
 * only through Frames, which makes each due moment exact.
 */
#include <gtest/gtest.h>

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

class Caller : public Component {
 public:
  void Ping() { pings.push_back(zen::Time::FrameCount()); }
  void Pong() { ++pongs; }
  // The size of steps tells where the coroutine stands: 1 in the timed wait, 2 in the one-frame
  // wait, 3 while released is false, 4 once finished.
  zen::Sequence Counting() {
    steps.push_back(zen::Time::Now());
    co_await zen::Wait(0.25f);
    steps.push_back(zen::Time::Now());
    co_await zen::NextFrame();
    steps.push_back(zen::Time::Now());
    co_await zen::Until([this] { return released; });
    steps.push_back(zen::Time::Now());
  }
  std::span<const NamedMethod> NamedMethods() const override {
    // Static because the returned span only points at the entries and doesn't own them.
    static const NamedMethod table[] = {
        zen::Method<Caller, &Caller::Ping>("Ping"),
        zen::Method<Caller, &Caller::Pong>("Pong"),
        zen::SequenceMethod<Caller, &Caller::Counting>("Counting"),
    };
    return table;
  }
  std::vector<long> pings;
  int pongs = 0;
  std::vector<double> steps;
  bool released = false;
};

class DelayedCalls : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  Engine engine;
};

TEST_F(DelayedCalls, ACallDueAfterThisFramesStepRunsNextFrameAtTheEarliest) {
  auto& c = Scene::Active().CreateObject("o").AddComponent<Caller>();
  Frames(1);
  long scheduledIn = zen::Time::FrameCount();
  // A delay of one frame's length falls due right at the next frame's time, so it must land in the
  // same frame as the zero delay below. The second frame stepped would expose a call that came
  // late.
  c.Invoke("Ping", zen::Time::DeltaTime());
  c.Invoke("Ping", 0.0f);
  Frames(2);
  // Both ran in the very next frame, neither in the frame that scheduled them.
  EXPECT_EQ(c.pings, (std::vector<long>{scheduledIn + 1, scheduledIn + 1}));
}

TEST_F(DelayedCalls, CancelByNameRemovesEveryPendingCallOfThatNameOnThatComponentOnly) {
  auto& a = Scene::Active().CreateObject("a").AddComponent<Caller>();
  auto& b = Scene::Active().CreateObject("b").AddComponent<Caller>();
  a.Invoke("Ping", 0.1f);
  a.Invoke("Ping", 0.2f);
  a.Invoke("Pong", 0.1f);
  b.Invoke("Ping", 0.1f);
  EXPECT_TRUE(a.IsInvoking("Ping"));
  a.CancelInvoke("Ping");
  EXPECT_FALSE(a.IsInvoking("Ping"));
  EXPECT_TRUE(a.IsInvoking("Pong"));
  EXPECT_TRUE(b.IsInvoking("Ping"));
  // 30 frames are 0.5 s, well past the longest delay of 0.2 s, so a cancelled call that was still
  // pending would show up.
  Frames(30);
  EXPECT_TRUE(a.pings.empty());
  EXPECT_EQ(a.pongs, 1);
  EXPECT_EQ(b.pings.size(), 1u);
}

TEST_F(DelayedCalls, RepeatingCallsKeepTheirRateUntilCancelled) {
  auto& c = Scene::Active().CreateObject("o").AddComponent<Caller>();
  c.InvokeRepeating("Pong", 0.5f, 0.25f);
  Frames(60);  // due at 0.5, 0.75, 1.0
  EXPECT_EQ(c.pongs, 3);
  c.CancelInvoke("Pong");
  // Without the cancel, this second would add four calls, at 1.25, 1.5, 1.75 and 2.0.
  Frames(60);
  EXPECT_EQ(c.pongs, 3);
}

TEST_F(DelayedCalls, AnUnknownNameLogsOneLineAndDoesNothing) {
  auto& c = Scene::Active().CreateObject("o").AddComponent<Caller>();
  zen::Log::Clear();
  c.Invoke("Nope", 0.1f);
  EXPECT_FALSE(c.IsInvoking("Nope"));
  // Counted before StartSequence is tried, so this one line comes from Invoke alone; asking
  // IsInvoking adds none.
  EXPECT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_TRUE(zen::Log::Contains("Nope"));
  EXPECT_FALSE(c.StartSequence("Nope"));
}

TEST_F(DelayedCalls, CallsStopWithTheirObject) {
  auto& o = Scene::Active().CreateObject("o");
  auto& c = o.AddComponent<Caller>();
  c.InvokeRepeating("Pong", 0.0f, 0.1f);
  Frames(1);
  Scene::Active().Destroy(&o);
  Frames(30);
  EXPECT_EQ(engine.GetScheduler().PendingCalls(), 0u);
}

TEST_F(DelayedCalls, SequenceWaitsSecondsFramesAndConditions) {
  auto& c = Scene::Active().CreateObject("o").AddComponent<Caller>();
  Frames(1);
  ASSERT_TRUE(c.StartSequence("Counting"));
  ASSERT_EQ(c.steps.size(), 1u);  // runs to its first wait at once
  double t0 = c.steps[0];
  // 14 frames come to about 0.233 s, just short of the wait.
  Frames(14);
  EXPECT_EQ(c.steps.size(), 1u);
  Frames(1);  // 15 frames = 0.25 s
  ASSERT_EQ(c.steps.size(), 2u);
  EXPECT_NEAR(c.steps[1] - t0, 0.25, 1e-4);
  Frames(1);
  ASSERT_EQ(c.steps.size(), 3u);
  Frames(5);
  EXPECT_EQ(c.steps.size(), 3u);
  c.released = true;
  Frames(1);
  EXPECT_EQ(c.steps.size(), 4u);
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
}

TEST_F(DelayedCalls, ASequenceEndsWhenItsComponentIsRemoved) {
  auto& o = Scene::Active().CreateObject("o");
  auto& c = o.AddComponent<Caller>();
  c.StartSequence("Counting");
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 1u);
  Scene::Active().Destroy(&o);
  Frames(1);
  // Nobody sets released, so the sequence could never finish by itself: a count of zero can only
  // come from the removal.
  Frames(30);
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
}

}  // namespace
