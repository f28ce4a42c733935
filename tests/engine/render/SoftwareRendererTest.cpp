#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace zen {
namespace {

const glm::u8vec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A camera at the origin looking along +z at unlit quads, drawn 64 x 64.
class SoftwareRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(64, 64);
    SceneObject& cam = Scene::Active().CreateObject("Camera");
    cam.SetTag(zen::tags::MainCamera);
    camera = &cam.AddComponent<Camera>();
    camera->clearColor = {0, 0, 1, 1};
  }
  // A 1 x 1 quad facing the camera `distance` ahead (or facing away, turned round).
  Material& Quad(glm::vec4 color, float distance, bool facingAway = false) {
    SceneObject& o = Scene::Active().CreateObject("quad");
    o.transform.SetPosition({0, 0, distance});
    if (facingAway) o.transform.SetEulerAngles({0, 180, 0});
    o.AddComponent<MeshFilter>(MeshFactory::Quad());
    auto m = std::make_shared<Material>(color);
    m->unlit = true;
    o.AddComponent<MeshRenderer>(m);
    return *m;
  }
  glm::u8vec4 Draw(glm::ivec2 at = {32, 32}) {
    list.Build(Scene::Active());
    renderer.Draw(list);
    return Shown(at.x, at.y);
  }
  // The pixel as the picture stores it (8 bits a channel), counted from the top-left.
  glm::u8vec4 Shown(int x, int y) const {
    return glm::u8vec4(glm::round(glm::clamp(renderer.Pixel(x, y), 0.0f, 1.0f) * 255.0f));
  }

  Engine engine{EngineOptions{64, 64}};
  Camera* camera = nullptr;
  DrawList list;
  SoftwareRenderer renderer{64, 64};
};

TEST_F(SoftwareRendererTest, DrawsFrontFacesAndCullsBackFacesUnlessDoubleSided) {
  EXPECT_EQ(Draw(), kBlue);  // the clear colour
  Material& away = Quad({1, 0, 0, 1}, 2, true);
  EXPECT_EQ(Draw(), kBlue);
  away.doubleSided = true;
  EXPECT_EQ(Draw(), kRed);
  Quad({0, 1, 0, 1}, 1.5f);
  EXPECT_EQ(Draw(), kGreen);  // the nearer one
  // The quad 1.5 ahead covers the middle only: a corner keeps the clear colour.
  EXPECT_EQ(Draw({1, 1}), kBlue);
}

TEST_F(SoftwareRendererTest, TheNearerSurfaceWinsWhateverTheDrawingOrder) {
  Quad({1, 0, 0, 1}, 1.5f);
  Quad({0, 1, 0, 1}, 3);
  EXPECT_EQ(Draw(), kRed);
  std::reverse(list.opaque.begin(), list.opaque.end());  // far first: the depth test decides
  renderer.Draw(list);
  EXPECT_EQ(Shown(32, 32), kRed);
}

TEST_F(SoftwareRendererTest, TransparentSurfacesBlendOverWhatIsBehind) {
  Quad({0, 0, 0, 1}, 3);
  Material& glass = Quad({1, 1, 1, 0.25f}, 1.5f);
  glass.transparent = true;
  EXPECT_EQ(Draw(), glm::u8vec4(64, 64, 64, 255));
}

TEST_F(SoftwareRendererTest, TextureRowsRunFromTheBottomAsInGl) {
  auto t = std::make_shared<Texture>(2, 2);
  t->nearestFilter = true;
  t->Set(0, 0, {255, 0, 0, 255});  // first row: the bottom of the picture
  t->Set(1, 0, {255, 0, 0, 255});
  t->Set(0, 1, {0, 255, 0, 255});
  t->Set(1, 1, {0, 255, 0, 255});
  Quad({1, 1, 1, 1}, 0.5f).SetMainTexture(t);  // fills the view
  Draw();
  EXPECT_EQ(Shown(32, 4), kGreen);  // near the image's top row
  EXPECT_EQ(Shown(32, 60), kRed);
}

TEST_F(SoftwareRendererTest, AGroundReachingBehindTheCameraIsClippedNotLost) {
  camera->GetTransform().SetPosition({0, 1, 0});
  SceneObject& ground = Scene::Active().CreateObject("ground");
  ground.AddComponent<MeshFilter>(MeshFactory::Plane(200, 200));
  auto m = std::make_shared<Material>(glm::vec4(0, 1, 0, 1));
  m->unlit = true;
  ground.AddComponent<MeshRenderer>(m);
  Draw();
  // Every pixel below the horizon is ground, every one above it sky.
  for (int y : {40, 50, 63})
    for (int x : {0, 32, 63}) EXPECT_EQ(Shown(x, y), kGreen) << x << "," << y;
  for (int x : {0, 32, 63}) EXPECT_EQ(Shown(x, 10), kBlue) << x;
}

}  // namespace
}  // namespace zen
