#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace zen {
class Scene;
class SceneObject;
class Transform;
}  // namespace zen

namespace zentoro {

// The looks of the ball items, in catalogue order: one mesh and one material each. Item 33
// is egg-shaped (long along z, like its capsule collider); items 38 and 39 use the normal
// mesh, made smaller by the scale of the object that shows it.
class BallLook {
 public:
  static constexpr int kItems = 40;
  static constexpr float kRadius = 0.11f;

  static const std::vector<std::shared_ptr<zen::Mesh>>& Meshes();
  static const std::vector<std::shared_ptr<zen::Material>>& Materials();

  // Shows item `item` on `holder` (a MeshFilter and MeshRenderer with a blob shadow).
  static void Dress(zen::SceneObject& holder, int item = 0);
  // The ring on the ground under a ball that waits for its swipe.
  static void DressMarker(zen::SceneObject& marker);
  // A shop preview of item `item` ("BallPreview_<item>"): the look alone, tumbling slowly at
  // rates drawn when it starts (a BallVariator of type Shop). The shop may change m_ID
  // before the preview's first frame.
  static zen::ObjectRef BuildPreview(zen::Scene& scene, zen::Transform* parent, int item);
};

}  // namespace zentoro
