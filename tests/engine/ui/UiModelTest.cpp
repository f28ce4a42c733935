#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiModel.h"

namespace zen {
namespace {

// The screen extent of a mesh placed by a model's matrix.
UiLayout::Box Extent(const Mesh& mesh, const glm::mat4& m) {
  UiLayout::Box b{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const glm::vec3& p : mesh.positions) {
    glm::vec2 s(m * glm::vec4(p, 1.0f));
    b.min = glm::min(b.min, s);
    b.max = glm::max(b.max, s);
  }
  return b;
}

TEST(UiModel, ASphereFitStaysInItsBoxHoweverTheMeshTurns) {
  Engine engine;
  SceneObject& o = Scene::Active().CreateObject("preview");
  // An egg, off centre in its own space: long along z.
  auto egg = MeshFactory::Sphere(1.0f, 16, 12);
  for (glm::vec3& p : egg->positions) p = glm::vec3(p.x, p.y, p.z * 1.6f) + glm::vec3(3, 0, 0);
  o.AddComponent<MeshFilter>(egg);
  UiModel& model = o.AddComponent<UiModel>();
  model.fill = 0.9f;
  const UiLayout::Box box{{100, 200}, {300, 360}};  // 200 x 160: the height limits
  float widest = 0.0f;
  for (glm::vec3 euler : {glm::vec3(0), glm::vec3(90, 0, 0), glm::vec3(0, 90, 0),
                          glm::vec3(33, 71, 12), glm::vec3(180, 45, 270)}) {
    o.transform.SetLocalEulerAngles(euler);
    UiLayout::Box e = Extent(*egg, model.ScreenMatrix(box));
    EXPECT_GE(e.min.x, box.min.x - 0.01f) << euler.x << "," << euler.y;
    EXPECT_LE(e.max.x, box.max.x + 0.01f);
    EXPECT_GE(e.min.y, box.min.y - 0.01f);
    EXPECT_LE(e.max.y, box.max.y + 0.01f);
    EXPECT_NEAR(e.Center().x, box.Center().x, 1.0f) << "turns about its own centre";
    EXPECT_NEAR(e.Center().y, box.Center().y, 1.0f);
    widest = std::max(widest, e.Size().y);
  }
  // Turned so that its long axis stands in the screen plane, it spans 0.9 of the height.
  EXPECT_NEAR(widest, 0.9f * 160.0f, 2.0f);
}

TEST(UiModel, ABoundsFitFillsTheBoxWithAStandingFigure) {
  Engine engine;
  SceneObject& o = Scene::Active().CreateObject("figure");
  auto tall = MeshFactory::Box({0.6f, 1.9f, 0.4f});
  o.AddComponent<MeshFilter>(tall);
  UiModel& model = o.AddComponent<UiModel>();
  model.fit = UiModel::Fit::Bounds;
  model.fill = 1.0f;
  const UiLayout::Box box{{0, 0}, {200, 200}};
  UiLayout::Box e = Extent(*tall, model.ScreenMatrix(box));
  EXPECT_NEAR(e.Size().y, 200.0f, 0.5f);
  EXPECT_NEAR(e.Size().x, 200.0f * 0.6f / 1.9f, 0.5f);
  // No mesh: nothing to place.
  o.GetComponent<MeshFilter>()->mesh = nullptr;
  EXPECT_EQ(model.ScreenMatrix(box), glm::mat4(0.0f));
}

}  // namespace
}  // namespace zen
