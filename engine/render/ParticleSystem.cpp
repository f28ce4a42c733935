/*
 * Runs an emitter in time steps. Play restarts the cycle and fires the burst; Simulate ages and
 * moves the living particles first, then turns elapsed time into new ones through Emit. Emitting
 * and playing are separate states, so a finished system still counts as playing until its last
 * particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace zen {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

float ParticleSystem::Unit() {
  // splitmix64: small, fast and good enough for spread.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(z >> 40) / static_cast<float>((1ull << 24) - 1);
}

void ParticleSystem::Play() {
  // Calling Play while already playing restarts the cycle but lets the random sequence run on.
  if (!playing_) rng_ = randomSeed;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  const Transform& t = GetTransform();
  glm::vec3 origin = t.Position();
  glm::quat rot = t.Rotation();
  float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around local up, uniform over the cap's area.
    float cosA = 1.0f - Unit() * (1.0f - std::cos(cone));
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    float phi = Unit() * 6.2831853f;
    glm::vec3 dir = rot * glm::vec3(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
    Particle p;
    p.position = origin + dir * (shapeRadius * Unit());
    p.velocity = dir * startSpeed;
    // A spread of 0.2 gives 0.8 to 1.2 times startLifetime. The floor keeps ColorOf and SizeOf
    // from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime * (1.0f + lifetimeSpread * (2.0f * Unit() - 1.0f)));
    p.size = startSize;
    p.rotation = Unit() * 6.2831853f;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move the living ones; the dead are swapped out (order does not matter).
  float keep = std::max(0.0f, 1.0f - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, so the particle moved into this slot is still aged in this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity * keep + gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    float emitTime = dt;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
      if (loop) {
        cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
        if (burstCount > 0) Emit(burstCount);
      } else {
        // Only the time before the end emits: duration 1, cycleTime_ 1.01 and dt 0.02 leave 0.01
        // s.
        emitTime = std::max(0.0f, dt - (cycleTime_ - duration));
        emitting_ = false;
      }
    }
    // Fractions carry over: rate 20 and a 0.06 s step owe 1.2, so one particle is emitted and 0.2
    // kept.
    emitDebt_ += emissionRate * emitTime;
    int n = static_cast<int>(emitDebt_);
    if (n > 0) {
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::DeltaTime());
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

}  // namespace zen
