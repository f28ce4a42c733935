#include "content/looks/GoalBurstLook.h"

#include "content/looks/EffectLook.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

zen::ParticleSystem& Burst(zen::SceneObject& o, int count, uint32_t seed) {
  zen::ParticleSystem& p = EffectLook::OneShot(o, count, seed);
  p.coneAngle = 65.0f;  // up and out, as from a net that the ball has hit
  p.shapeRadius = 0.35f;
  return p;
}

}  // namespace

zen::TemplateRef GoalBurstLook::Make() {
  static const zen::TemplateRef t = zen::MakeTemplate("GoalBurst", [](zen::SceneObject& burst) {
    // The flakes outlive the sparks: they are the effect's root, the sparks a part of it.
    zen::SceneObject& sparksObject = burst.GetScene()->CreateObject("Sparks", &burst.transform);
    zen::ParticleSystem& sparks = Burst(sparksObject, 90, 11);
    sparks.startLifetime = 0.8f;
    sparks.lifetimeSpread = 0.3f;
    sparks.startSpeed = 7.0f;
    sparks.startSize = 0.22f;
    sparks.endSizeFactor = 0.4f;
    sparks.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    sparks.endColor = {1.0f, 0.45f, 0.1f, 0.0f};
    sparks.gravity = {0.0f, -7.0f, 0.0f};
    sparks.drag = 1.2f;
    sparks.additive = true;

    zen::ParticleSystem& flakes = Burst(burst, 30, 23);
    flakes.startLifetime = 1.3f;
    flakes.lifetimeSpread = 0.25f;
    flakes.startSpeed = 5.0f;
    flakes.startSize = 0.13f;
    flakes.endSizeFactor = 1.0f;
    flakes.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    flakes.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    flakes.gravity = {0.0f, -3.0f, 0.0f};
    flakes.drag = 2.0f;
  });
  return t;
}

}  // namespace zentoro
