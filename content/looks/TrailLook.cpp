/*
 * Configures one looping particle system per trail on the object it is given: slow, spreading
 * white smoke, or quick additive sparks that shrink and fall.
 */
#include "content/looks/TrailLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace zentoro {

void TrailLook::Smoke(zen::SceneObject& root) {
  auto& ps = root.AddComponent<zen::ParticleSystem>();
  ps.loop = true;
  ps.duration = 1.0f;
  // At 70 a second living 0.7 s, about 49 puffs exist at once, well under the cap of 200.
  ps.emissionRate = 70.0f;
  ps.startLifetime = 0.7f;
  ps.startSpeed = 0.25f;
  ps.startSize = 0.16f;
  ps.endSizeFactor = 3.0f;
  ps.coneAngle = 180.0f;
  ps.startColor = {1.0f, 1.0f, 1.0f, 0.55f};
  ps.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ps.drag = 1.5f;
  ps.maxParticles = 200;
  ps.randomSeed = 7;
}

void TrailLook::Sparks(zen::SceneObject& root) {
  auto& ps = root.AddComponent<zen::ParticleSystem>();
  ps.loop = true;
  ps.duration = 1.0f;
  // About 32 sparks live at once (90 x 0.35 s), so the cap of 150 leaves room.
  ps.emissionRate = 90.0f;
  ps.startLifetime = 0.35f;
  ps.startSpeed = 0.8f;
  ps.startSize = 0.07f;
  ps.endSizeFactor = 0.3f;
  ps.coneAngle = 180.0f;
  ps.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  ps.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
  ps.gravity = {0.0f, -3.0f, 0.0f};
  ps.additive = true;
  ps.maxParticles = 150;
  ps.randomSeed = 11;
}

}  // namespace zentoro
