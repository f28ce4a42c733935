#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class MeshRenderer;
}

namespace zentoro {

// Scrolls one texture of one of its renderer's materials at a constant rate (advertising
// boards that run round the pitch). The offset grows without wrapping; the texture repeats.
class ScrollingUV : public zen::Component {
 public:
  std::int32_t materialIndex = 0;
  glm::vec2 uvAnimationRate{1.0f, 0.0f};  // offset per second
  std::string textureName = "_MainTex";
  glm::vec2 uvOffset{0.0f};
  zen::Ref<zen::MeshRenderer> m_Renderer;

  void Awake() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "ScrollingUV"; }
};

}  // namespace zentoro
