/*
 * Runs small visual components in a real engine, stepping whole frames of 1/60 s and reading back
 * transforms, materials and object handles. Components are added straight to scene objects, except
 * the particle effect, which is spawned from a template because it creates a companion and deletes
 * itself. Expected values follow from frame counts, so 60 frames stand for one second. Objects
 * that may vanish are watched through handles, which turn false once the object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/effects/GuiTextStatic.h"
#include "game/effects/ParticleController.h"
#include "game/effects/RandomRotator.h"
#include "game/effects/ScrollingUV.h"
#include "game/effects/Shiner.h"

namespace {

class Effects : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  // Asks for the active scene on each call instead of keeping a reference that could go stale.
  zen::Scene& scene() { return zen::Scene::Active(); }
  zen::Engine engine;
};

// An effect whose particles play for `seconds`, with its controller.
zen::TemplateRef Burst(float seconds, bool killParent, zen::TemplateRef companion = nullptr) {
  // Captures by value because the builder runs at spawn time, after the arguments of Burst are
  // gone.
  return zen::MakeTemplate("Burst", [=](zen::SceneObject& root) {
    auto& p = root.AddComponent<zen::ParticleSystem>();
    // No steady emission and one burst of five particles with equal lifetimes, so the moment the
    // effect ends depends on `seconds` alone.
    p.duration = 0.05f;
    p.emissionRate = 0.0f;
    p.burstCount = 5;
    p.startLifetime = seconds;
    p.lifetimeSpread = 0.0f;
    auto& controller = root.AddComponent<zentoro::ParticleController>();
    controller.bKillParent = killParent;
    controller.SFX_Object = companion;
  });
}

TEST_F(Effects, AParticleEffectSpawnsItsCompanionAndRemovesItselfWhenItHasPlayed) {
  const zen::TemplateRef companion = zen::MakeTemplate("Companion", [](zen::SceneObject& root) {
    root.transform.SetEulerAngles({0, 90, 0});
  });
  zen::SceneObject& holder = scene().CreateObject("holder");
  holder.transform.SetPosition({0, 5, 0});
  // The position is in world space although a parent is given: with the holder at height 5, a
  // local (3, 1, 2) would put the companion at (3, 6, 2), which the distance check below rejects.
  zen::ObjectRef effect =
      scene().SpawnAt(*Burst(0.5f, false, companion), {3, 1, 2}, &holder.transform);
  zen::SceneObject* spawned = scene().Find("Companion");
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform.Parent(), nullptr) << "the companion is not parented";
  EXPECT_LT(glm::distance(spawned->transform.Position(), glm::vec3(3, 1, 2)), 1e-5f);
  // The companion takes the effect's position but keeps the rotation its own template gave it.
  EXPECT_NEAR(spawned->transform.EulerAngles().y, 90.0f, 1e-3f);
  // 20 frames are 0.33 s, less than the 0.5 s lifetime; the next 20 bring it to 0.67 s, past the
  // end.
  Frames(20);
  EXPECT_TRUE(effect) << "still playing";
  Frames(20);
  EXPECT_FALSE(effect);
  zen::ObjectRef holderRef = holder.Handle();
  EXPECT_TRUE(holderRef) << "only the effect goes";
  EXPECT_NE(scene().Find("Companion"), nullptr) << "the companion lives on by itself";
}

TEST_F(Effects, KillParentRemovesTheParentWithTheEffectOrOnlyTheEffectWithoutOne) {
  zen::SceneObject& holder = scene().CreateObject("holder");
  zen::ObjectRef holderRef = holder.Handle();
  // Both effects ask to kill the parent, but only this one has one. 30 frames are 0.5 s, well past
  // the 0.2 s lifetime, and the scene must end up empty without the parentless effect failing.
  zen::ObjectRef inside = scene().SpawnAt(*Burst(0.2f, true), {0, 0, 0}, &holder.transform);
  zen::ObjectRef alone = scene().SpawnAt(*Burst(0.2f, true), {0, 0, 0});
  Frames(30);
  EXPECT_FALSE(inside);
  EXPECT_FALSE(holderRef);
  EXPECT_FALSE(alone);
  EXPECT_TRUE(scene().Objects().empty());
}

TEST_F(Effects, TheTumbleTurnsByTheGameTimeTimesTheSpeedOnEachAxis) {
  zen::SceneObject& look = scene().CreateObject("look");
  auto& rotator = look.AddComponent<zentoro::RandomRotator>();
  EXPECT_EQ(zentoro::RandomRotator::m_Instance, &rotator);
  Frames(1);
  // Called by hand, outside the engine's own stepping. An untouched rotation has w of 1 or -1, as
  // a quaternion and its negative are the same rotation, hence the absolute value.
  rotator.FixedUpdate();  // off: no turn
  EXPECT_FLOAT_EQ(std::fabs(look.transform.Rotation().w), 1.0f);
  rotator.m_RotationIsEnabled = true;
  // In a physics step at 2.0 s and at 60 s of game time: 20 and 600 degrees on every axis.
  for (double until : {2.0, 60.0}) {
    // Kept off while the clock advances, so that no step run by these frames turns the object;
    // only the single call below may do so. The small margin keeps rounding in the summed frame
    // times from adding a frame.
    rotator.m_RotationIsEnabled = false;
    while (zen::Time::Now() < until - 1e-6) engine.Frame(1.0f / 60);
    rotator.m_RotationIsEnabled = true;
    // Back to the identity (w comes first), so that the result is the turn of one step and not the
    // sum of several.
    look.transform.SetRotation({1, 0, 0, 0});
    // Pins the time the step sees to exactly `until`, where the frame clock would be slightly off.
    // At 60 s the turn is 600 degrees, so it grows with the total time and not with the step
    // length.
    zen::Time::EnterFixedStep(until);
    rotator.FixedUpdate();
    zen::Time::LeaveFixedStep();
    const glm::quat expected =
        zen::Transform::FromEuler(glm::vec3(10.0f * static_cast<float>(until)));
    // The dot product of two unit quaternions is 1 or -1 when they describe the same rotation,
    // which avoids comparing Euler angles that are not unique.
    EXPECT_GT(std::fabs(glm::dot(look.transform.Rotation(), expected)), 0.99999f) << until;
  }
}

TEST_F(Effects, TheBoardsTextureRunsOneWidthASecondAlongUAndNotAtAllInV) {
  zen::SceneObject& board = scene().CreateObject("board");
  auto shared = std::make_shared<zen::Material>(glm::vec4(1.0f));
  auto& renderer = board.AddComponent<zen::MeshRenderer>(shared);
  auto& scroll = board.AddComponent<zentoro::ScrollingUV>();
  Frames(60);
  // Read from the renderer and not from `shared`: the scroll goes to the renderer's own material,
  // so other users of the shared one don't move with it.
  const glm::vec2 offset = renderer.Materials()[0]->GetTextureOffset("_MainTex");
  EXPECT_NEAR(offset.x, 1.0f, 1e-4f);
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_EQ(scroll.uvOffset, offset);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0.0f)) << "the shared one stays";
  // 90 frames in total give 1.5; an offset wrapped at one texture width would read 0.5.
  Frames(30);
  EXPECT_NEAR(renderer.Materials()[0]->GetTextureOffset("_MainTex").x, 1.5f, 1e-4f)
      << "not wrapped";
}

TEST_F(Effects, AShineSweepsFromNoughtTowardsOneThenWaitsAndSweepsAgain) {
  zen::SceneObject& button = scene().CreateObject("button");
  auto& image = button.AddComponent<zen::Image>();
  auto& shiner = button.AddComponent<zentoro::Shiner>();
  shiner.m_Speed = 2.0f;
  // Equal ends take the chance out of any draw from the range, so the sweeps come at a regular
  // pace.
  shiner.m_Range = {1.0f, 1.0f};
  auto sweep = [&] { return image.GetMaterial().GetFloat("_TimeController"); };
  // Frame by frame: how many frames each sweep lasts.
  std::vector<int> sweeps;
  // A sweep is a run of frames with a value above zero, and is recorded only when the value is
  // back at zero. One still running when the 4 s end is therefore not counted, and cannot fail the
  // length check as a short sweep.
  int running = 0;
  float last = 0.0f;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Frames(1);
    const float t = sweep();
    if (t > 0.0f) {
      EXPECT_GT(t, last) << "frame " << frame;
      EXPECT_LT(t, 1.0f);
      ++running;
    } else {
      if (running) sweeps.push_back(running);
      running = 0;
    }
    // Becomes zero between sweeps, so the rising check starts afresh with each one.
    last = t;
  }
  ASSERT_GE(sweeps.size(), 2u);
  // At speed 2 the way from 0 to 1 takes 0.5 s, or 30 frames; the slack covers the frames at
  // either end.
  for (int frames : sweeps) EXPECT_NEAR(frames, 30, 2) << "half a second at speed 2";
  EXPECT_TRUE(image.GetMaterial().HasFloat("_TimeController"));
}

TEST_F(Effects, AStaticTextKeepsItsWorldPlaceUnderAMovingParent) {
  zen::SceneObject& parent = scene().CreateObject("camera");
  zen::SceneObject& marker = scene().CreateObject("marker", &parent.transform);
  marker.transform.SetLocalPosition({1, 2, 3});
  auto& keep = marker.AddComponent<zentoro::GuiTextStatic>();
  // The place to hold is taken as soon as the component is added. The parent is still at the
  // origin, so local and world positions agree here.
  EXPECT_EQ(keep.startPos, glm::vec3(1, 2, 3));
  for (int i = 0; i < 10; ++i) {
    // The parent is moved and turned before the frame, so the marker has been carried off and the
    // component must bring it back within that same frame.
    parent.transform.SetPosition({0.5f * i, 0, -0.2f * i});
    parent.transform.SetEulerAngles({0, 9.0f * i, 0});
    Frames(1);
    EXPECT_LT(glm::distance(marker.transform.Position(), glm::vec3(1, 2, 3)), 1e-4f);
  }
  // Set from the parent's frame: the world place that the local one had at that moment stays.
  keep.SetLocalPosition({0, 1, 0});
  // Must be worked out before the parent moves again. The parent stands at (4.5, 0, -1.8), and its
  // turn about Y does not affect a point on that axis, so the place is (4.5, 1, -1.8).
  const glm::vec3 there = parent.transform.TransformPoint({0, 1, 0});
  EXPECT_LT(glm::distance(keep.startPos, there), 1e-5f);
  parent.transform.SetPosition({-4, 0, 0});
  Frames(1);
  EXPECT_LT(glm::distance(marker.transform.Position(), there), 1e-4f);
  // Takes a world position, so the parent at (-4, 0, 0) plays no part in the result.
  keep.SetPosition({7, 7, 7});
  Frames(1);
  EXPECT_EQ(marker.transform.Position(), glm::vec3(7, 7, 7));
}

}  // namespace
