#include "game/effects/ScrollingUV.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace zentoro {

void ScrollingUV::Awake() {
  m_Renderer = Object().GetRef<zen::MeshRenderer>();
}

void ScrollingUV::LateUpdate() {
  uvOffset += uvAnimationRate * zen::Time::DeltaTime();
  if (!m_Renderer) return;
  // The renderer's own copies: scrolling one board leaves the others sharing the material.
  const auto& materials = m_Renderer->Materials();
  if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) return;
  if (zen::Material* material = materials[materialIndex].get()) {
    material->ambientMotion = true;  // nobody's play moves it
    material->SetTextureOffset(textureName, uvOffset);
  }
}

}  // namespace zentoro
