#include "content/looks/GoalBurstLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace zentoro {

namespace {

zen::ParticleSystem& Burst(zen::SceneObject& parent, const char* name, int count, uint32_t seed) {
  zen::SceneObject& o = parent.GetScene()->CreateObject(name, &parent.transform);
  auto& p = o.AddComponent<zen::ParticleSystem>();
  p.playOnAwake = false;
  p.loop = false;
  p.duration = 0.1f;
  p.emissionRate = 0.0f;
  p.burstCount = count;
  p.maxParticles = count;
  p.coneAngle = 65.0f;  // up and out, as from a net that the ball has hit
  p.shapeRadius = 0.35f;
  p.randomSeed = seed;
  return p;
}

}  // namespace

void GoalBurstLook::Dress(zen::SceneObject& burst) {
  zen::ParticleSystem& sparks = Burst(burst, "Sparks", 90, 11);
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

  zen::ParticleSystem& flakes = Burst(burst, "Flakes", 30, 23);
  flakes.startLifetime = 1.3f;
  flakes.lifetimeSpread = 0.25f;
  flakes.startSpeed = 5.0f;
  flakes.startSize = 0.13f;
  flakes.endSizeFactor = 1.0f;
  flakes.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
  flakes.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  flakes.gravity = {0.0f, -3.0f, 0.0f};
  flakes.drag = 2.0f;
}

}  // namespace zentoro
