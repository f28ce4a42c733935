#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/Template.h"

namespace zentoro {

// On a particle effect: spawns a companion object where the effect appears, and removes the
// effect (or, with bKillParent, the object it is part of) once its particles have finished.
class ParticleController : public zen::Component {
 public:
  zen::TemplateRef SFX_Object;  // may be none
  bool bKillParent = false;

  void Awake() override;
  void Update() override;
  std::string_view TypeName() const override { return "ParticleController"; }
};

}  // namespace zentoro
