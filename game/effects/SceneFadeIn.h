#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace zentoro {

// Opens a scene out of black instead of a hard cut: the full-screen Image on the same
// object starts opaque and fades out over `duration` seconds of unscaled time, then the
// object switches itself off. It never takes presses.
class SceneFadeIn : public zen::Component {
 public:
  float duration = 0.35f;

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return "SceneFadeIn"; }

 private:
  float elapsed_ = 0.0f;
};

}  // namespace zentoro
