#include "game/effects/ParticleController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace zentoro {

void ParticleController::Awake() {
  if (!SFX_Object) return;
  // At the effect's place with the companion's own rotation, and not parented.
  zen::Scene::Active().SpawnAt(*SFX_Object, GetTransform().Position());
}

void ParticleController::Update() {
  const auto* particles = Object().GetComponent<zen::ParticleSystem>();
  if (particles && particles->IsPlaying()) return;
  zen::Transform* parent = GetTransform().Parent();
  zen::Scene::Active().Destroy(bKillParent && parent ? &parent->Object() : &Object());
}

}  // namespace zentoro
