/*
 * Builds the particle recipes for two short effects, a tournament's end and a bonus score. Both go
 * through OneShot, which sets up one burst with its controller and hands the system back, so that
 * the caller fills in only lifetime, speed, size, colour and forces. Each recipe sits in a
 * template held in a static, made on the first call and shared by later ones.
 */
#include "content/looks/EffectLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleController.h"

namespace zentoro {

zen::ParticleSystem& EffectLook::OneShot(zen::SceneObject& o, int count, uint32_t seed) {
  auto& p = o.AddComponent<zen::ParticleSystem>();
  p.loop = false;
  p.duration = 0.05f;
  // With no steady emission the burst is the only source of particles, and the cap below equals
  // it, so a larger burst needs no second number changed.
  p.emissionRate = 0.0f;
  p.burstCount = count;
  p.maxParticles = count;
  p.randomSeed = seed;
  o.AddComponent<ParticleController>();
  return p;
}

zen::TemplateRef EffectLook::TournamentCompleted() {
  static const zen::TemplateRef t =
      zen::MakeTemplate("TournamentCompleted", [](zen::SceneObject& root) {
        // The stars last longest: when they are gone the whole effect is.
        zen::ParticleSystem& stars = OneShot(root, 70, 31);
        // Keep this above the confetti's 2.3: the stars sit on the root and the confetti hang
        // below it as children.
        stars.startLifetime = 2.8f;
        stars.lifetimeSpread = 0.15f;
        stars.startSpeed = 2.6f;
        stars.startSize = 0.1f;
        stars.endSizeFactor = 0.3f;
        stars.coneAngle = 180.0f;
        stars.startColor = {1.0f, 0.9f, 0.35f, 1.0f};
        stars.endColor = {1.0f, 0.6f, 0.1f, 0.0f};
        stars.gravity = {0.0f, -1.2f, 0.0f};
        stars.drag = 0.9f;
        stars.additive = true;
        // The result screen opens with it: the shower falls in front of its shade and card.
        stars.overInterface = true;
        static const auto paper = zen::TextureFactory::Solid({255, 255, 255, 255});
        const glm::vec4 colours[] = {{0.95f, 0.2f, 0.25f, 1.0f},
                                     {0.2f, 0.45f, 1.0f, 1.0f},
                                     {0.25f, 0.85f, 0.35f, 1.0f},
                                     {1.0f, 0.3f, 0.85f, 1.0f}};
        // Seeds 41 to 44, one a colour: the four bursts share their other settings, and one seed
        // for all would give them the same random numbers.
        uint32_t seed = 41;
        for (const glm::vec4& colour : colours) {
          zen::SceneObject& o = root.GetScene()->CreateObject("Confetti", &root.transform);
          zen::ParticleSystem& confetti = OneShot(o, 45, seed++);
          confetti.startLifetime = 2.3f;
          confetti.lifetimeSpread = 0.15f;
          confetti.startSpeed = 2.2f;
          confetti.startSize = 0.08f;
          confetti.endSizeFactor = 1.0f;
          confetti.coneAngle = 150.0f;  // thrown out every way, then falling across the view
          confetti.shapeRadius = 0.5f;
          confetti.startColor = colour;
          // Only alpha runs down to 0; the paper keeps its hue while it fades.
          confetti.endColor = glm::vec4(glm::vec3(colour), 0.0f);
          confetti.gravity = {0.0f, -2.2f, 0.0f};
          confetti.drag = 0.9f;
          confetti.texture = paper;
          confetti.overInterface = true;
        }
      });
  return t;
}

zen::TemplateRef EffectLook::BonusScore() {
  static const zen::TemplateRef t = zen::MakeTemplate("BonusScore", [](zen::SceneObject& root) {
    zen::ParticleSystem& sparkle = OneShot(root, 24, 53);
    sparkle.startLifetime = 0.55f;
    sparkle.lifetimeSpread = 0.2f;
    sparkle.startSpeed = 0.35f;
    sparkle.startSize = 0.035f;
    sparkle.endSizeFactor = 0.2f;
    sparkle.coneAngle = 180.0f;
    sparkle.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    sparkle.endColor = {1.0f, 0.7f, 0.2f, 0.0f};
    sparkle.drag = 2.0f;
    sparkle.additive = true;
  });
  return t;
}

}  // namespace zentoro
