#pragma once
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Image;
}

namespace zentoro {

// Sweeps a shine across an image now and then: its material's "_TimeController" runs from 0
// towards 1 frame by frame, snaps back to 0, and waits a random pause before the next sweep.
class Shiner : public zen::Component {
 public:
  float m_Speed = 1.0f;           // sweeps per second
  glm::vec2 m_Range{2.0f, 5.0f};  // pause between sweeps, seconds
  zen::Ref<zen::Image> m_Image;
  float m_CurrentTime = 0.0f;

  static constexpr const char* kProperty = "_TimeController";

  void Awake() override;
  void Start() override;
  void Shine();
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "Shiner"; }

 private:
  void SetSweep(float t);
};

}  // namespace zentoro
