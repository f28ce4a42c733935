#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace zentoro {

// Tumbles the ball's look while it flies; the ball switches it on at the kick and off on
// contacts. The turn per physics step grows with the game time, which makes it look random.
class RandomRotator : public zen::Component {
 public:
  static inline RandomRotator* m_Instance = nullptr;

  float m_Speed = 10.0f;
  bool m_RotationIsEnabled = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "RandomRotator"; }
};

}  // namespace zentoro
