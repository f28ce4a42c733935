#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zen {
namespace {

class RenderComponents : public ::testing::Test {
 protected:
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  SceneObject& Make(const char* name) { return Scene::Active().CreateObject(name); }
  Engine engine;
};

TEST_F(RenderComponents, RendererMaterialsAreOwnCopies) {
  auto shared = std::make_shared<Material>(glm::vec4(1, 0, 0, 1));
  auto& a = Make("a").AddComponent<MeshRenderer>(shared);
  auto& b = Make("b").AddComponent<MeshRenderer>(shared);
  a.Materials()[0]->SetTextureOffset("_MainTex", {0.5f, 0});
  a.GetMaterial()->color = glm::vec4(0, 1, 0, 1);
  // The other renderer and the shared material keep their look.
  EXPECT_EQ(b.SharedMaterial()->GetTextureOffset("_MainTex"), glm::vec2(0.0f));
  EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a.Materials()[0]->GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0));
  // The copy is made once: later calls see the same object.
  EXPECT_EQ(a.Materials()[0].get(), a.GetMaterial());
  // A new shared material replaces the copy.
  auto other = std::make_shared<Material>(glm::vec4(0, 0, 1, 1));
  a.SetSharedMaterial(other);
  EXPECT_EQ(a.SharedMaterial(), other);
  EXPECT_EQ(a.GetMaterial()->color, glm::vec4(0, 0, 1, 1));
  EXPECT_NE(a.GetMaterial(), other.get());
}

TEST(Material, NamedPropertiesDefaultAndKeepValues) {
  Material m;
  EXPECT_EQ(m.GetFloat("_TimeController"), 0.0f);
  EXPECT_FALSE(m.HasFloat("_TimeController"));
  m.SetFloat("_TimeController", 0.25f);
  EXPECT_EQ(m.GetFloat("_TimeController"), 0.25f);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  m.SetTextureOffset("_DetailTex", {1.5f, -2.0f});
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(1.5f, -2.0f));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.0f));
  EXPECT_EQ(m.GetTexture("_DetailTex"), nullptr);
}

TEST_F(RenderComponents, OneShotParticlesStopPlayingWhenTheLastParticleDies) {
  auto& ps = Make("fx").AddComponent<ParticleSystem>();
  ps.duration = 0.5f;
  ps.emissionRate = 40.0f;
  ps.startLifetime = 0.4f;
  ps.lifetimeSpread = 0.0f;
  EXPECT_TRUE(ps.IsPlaying());  // plays on awake
  Frames(15);                   // 0.25 s: emitting
  EXPECT_TRUE(ps.IsEmitting());
  EXPECT_GT(ps.ParticleCount(), 5u);
  Frames(18);  // 0.55 s: emission is over, the last particles still live
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_GT(ps.ParticleCount(), 0u);
  Frames(30);  // 1.05 s: all have died
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_FALSE(ps.IsPlaying());
  // About duration x rate particles were emitted in all (20), none after the end.
  ps.Play();
  EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(RenderComponents, LoopingParticlesPlayUntilStopped) {
  auto& ps = Make("trail").AddComponent<ParticleSystem>();
  ps.loop = true;
  ps.duration = 0.2f;
  ps.startLifetime = 0.1f;
  Frames(120);
  EXPECT_TRUE(ps.IsPlaying());
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());  // the last particles fade out
  Frames(12);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(RenderComponents, ParticlesStayInTheWorldAndReplayTheSame) {
  auto run = [&](SceneObject& o) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.startSpeed = 2.0f;
    ps.coneAngle = 30.0f;
    ps.emissionRate = 30.0f;
    Frames(10);
    return ps.Particles();
  };
  auto first = run(Make("one"));
  auto second = run(Make("two"));
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  // Same seed: same spread (the second system ran 10 frames later, but with its own draws).
  EXPECT_EQ(first.back().velocity, second.back().velocity);
  // World space: moving the emitter leaves emitted particles where they are.
  auto& mover = Make("mover");
  auto& ps = mover.AddComponent<ParticleSystem>();
  ps.startSpeed = 0.0f;
  ps.burstCount = 3;
  ps.emissionRate = 0.0f;
  mover.transform.SetPosition({5, 0, 0});
  Frames(1);
  for (const auto& p : ps.Particles()) EXPECT_EQ(p.position, glm::vec3(0.0f));
}

TEST_F(RenderComponents, AnimatorPlaysHitReactionAndSettlesBack) {
  auto& wall = Make("wallPlayer");
  auto& figure = Scene::Active().CreateObject("figure", &wall.transform);
  figure.transform.SetLocalPosition({0, 0.9f, 0});
  auto& anim = wall.AddComponent<Animator>();
  anim.target = figure.Handle();
  // A hit: back 20 degrees and down 4 cm over 0.1 s, then back over the next 0.4 s.
  anim.AddState({"Hit", 0.5f, false, "Idle", [](float t) {
                   const float k = t < 0.1f ? t / 0.1f : (0.5f - t) / 0.4f;
                   Animator::Pose p;
                   p.euler.x = -20.0f * k;
                   p.offset.y = -0.04f * k;
                   return p;
                 }});
  EXPECT_EQ(anim.CurrentState(), "Idle");
  ASSERT_TRUE(anim.Play("Hit"));
  EXPECT_EQ(anim.CurrentState(), "Hit");
  Frames(7);  // about 0.12 s: tipped back
  glm::vec3 e = figure.transform.LocalEulerAngles();
  float tilt = e.x > 180 ? e.x - 360 : e.x;
  EXPECT_LT(tilt, -10.0f);
  EXPECT_EQ(wall.transform.LocalEulerAngles(), glm::vec3(0.0f));  // only the figure moves
  Frames(60);
  EXPECT_EQ(anim.CurrentState(), "Idle");
  EXPECT_NEAR(figure.transform.LocalPosition().y, 0.9f, 1e-5f);
  e = figure.transform.LocalEulerAngles();
  EXPECT_NEAR(e.x > 180 ? e.x - 360 : e.x, 0.0f, 1e-3f);
  // Idle leaves the figure to the game.
  figure.transform.SetLocalPosition({1, 2, 3});
  Frames(3);
  EXPECT_EQ(figure.transform.LocalPosition(), glm::vec3(1, 2, 3));
  // Unknown states are refused with a log line.
  EXPECT_FALSE(anim.Play("Dance"));
  EXPECT_TRUE(Log::Contains("Dance"));
  EXPECT_EQ(anim.CurrentState(), "Idle");
}

TEST_F(RenderComponents, VideoStartsOnlyOncePreparedAndCountsFrames) {
  auto& v = Make("video").AddComponent<VideoPlayer>();
  v.prepareTime = 0.5f;
  v.clipLength = 2.0f;
  v.isLooping = false;
  int started = 0;
  v.started.push_back([&] { ++started; });
  v.Play();
  Frames(15);  // 0.25 s: still preparing
  EXPECT_FALSE(v.IsPlaying());
  EXPECT_EQ(started, 0);
  Frames(20);
  EXPECT_TRUE(v.IsPlaying());
  EXPECT_EQ(started, 1);
  long f = v.Frame();
  Frames(30);
  EXPECT_NEAR(static_cast<double>(v.Frame() - f), 15.0, 1.5);  // 0.5 s at 30 fps
  Frames(120);
  EXPECT_FALSE(v.IsPlaying());  // a clip that does not loop ends
  v.Stop();
  EXPECT_FALSE(v.IsPrepared());
  EXPECT_EQ(v.Frame(), 0);
}

}  // namespace
}  // namespace zen
