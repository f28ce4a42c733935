#pragma once
#include <cstdint>

#include "engine/scene/Template.h"

namespace zen {
class ParticleSystem;
class SceneObject;
}  // namespace zen

namespace zentoro {

// The match's particle effects that play once where they are spawned and then remove
// themselves (each carries a ParticleController on every system).
class EffectLook {
 public:
  // The end of a tournament: gold stars and a shower of confetti in front of the camera,
  // drawn over the result screen that opens with it.
  static zen::TemplateRef TournamentCompleted();
  // A ball left over turning into 100 points: a small gold sparkle at its icon.
  static zen::TemplateRef BonusScore();

  // A particle system on `o` that emits `count` at once when it appears, with the
  // controller that removes `o` once its particles are gone.
  static zen::ParticleSystem& OneShot(zen::SceneObject& o, int count, uint32_t seed);
};

}  // namespace zentoro
