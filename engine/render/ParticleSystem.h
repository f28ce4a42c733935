#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace zen {

// Billboard particles simulated on the CPU after the frame's updates (LateUpdate), in
// world space: particles stay where they were emitted when the object moves on (trails).
//
// Playing: from Play() until Stop(), or, without `loop`, until `duration` seconds of
// emission are over and the last particle has died. IsPlaying() then reads false, which
// is what effect clean-up waits for. Random spread comes from the system's own generator
// seeded by `randomSeed`, so a replay draws the same particles and effects never shift
// the game's own random draws.
class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;  // radians, of the billboard
  };

  // Settings.
  float duration = 1.0f;  // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = true;
  float emissionRate = 20.0f;  // particles per second
  int burstCount = 0;          // particles emitted at once when a cycle starts
  float startLifetime = 1.0f;
  float lifetimeSpread = 0.2f;  // lifetime varies by ± this fraction
  float startSpeed = 1.0f;
  float startSize = 0.2f;
  float endSizeFactor = 1.5f;  // size at death relative to the start size
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // the colour fades towards it over a life
  float coneAngle = 25.0f;   // degrees around the object's up axis (180 = all directions)
  float shapeRadius = 0.0f;  // emission from a sphere of this radius
  glm::vec3 gravity{0.0f};   // acceleration, world units per second squared
  float drag = 0.0f;         // velocity lost per second, as a fraction
  int maxParticles = 500;
  bool additive = false;  // glowing sparks rather than smoke
  // Drawn after the interface, in front of every screen: a celebration that falls over the
  // dimmed panel shown with it keeps its colours instead of being shaded with the scene.
  bool overInterface = false;
  std::shared_ptr<Texture> texture;  // null: a soft round spot
  uint32_t randomSeed = 1;

  void Play();
  // Stops emitting; the particles alive fade out as usual unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // Emits `count` particles now.
  void Emit(int count);
  // Advances the simulation by `dt` seconds (the engine does it every frame).
  void Simulate(float dt);

  const std::vector<Particle>& Particles() const { return particles_; }
  size_t ParticleCount() const { return particles_.size(); }
  float CycleTime() const { return cycleTime_; }
  // Colour and size of a particle at its present age.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "ParticleSystem"; }

 private:
  float Unit();  // uniform in [0, 1]

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  uint64_t rng_ = 0;
};

}  // namespace zen
