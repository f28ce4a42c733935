#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/field/VariatorType.h"

namespace zen {
class MeshFilter;
class MeshRenderer;
}  // namespace zen

namespace zentoro {

// Dresses a ball in the look of a ball item. The match ball shows the equipped item, and three
// items change its body: 33 is egg-shaped (its capsule instead of its sphere), 38 is a third
// the size and 39 half. A shop preview shows item m_ID and tumbles slowly.
class BallVariator : public zen::Component {
 public:
  static constexpr int kEggItem = 33;
  static constexpr int kThirdItem = 38;
  static constexpr int kHalfItem = 39;

  std::int32_t m_ID = 0;
  VariatorType m_VariatorType = VariatorType::Game;
  std::vector<std::shared_ptr<zen::Mesh>> m_BallMeshes;
  std::vector<std::shared_ptr<zen::Material>> m_Materials;
  glm::vec3 m_Rotation{15.0f, 30.0f, 45.0f};  // degrees per second, each drawn anew at start
  zen::Ref<zen::MeshFilter> m_MeshFilter;     // its object carries the look's scale
  zen::Ref<zen::MeshRenderer> m_MeshRenderer;

  void Start() override;
  void Update() override;
  std::string_view TypeName() const override { return "BallVariator"; }

 private:
  void ShapeTheMatchBall();
};

}  // namespace zentoro
