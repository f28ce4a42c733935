/*
 * Checks what a frame will draw, and with which meshes, by reading draw lists instead of pictures.
 * The scene tests fill the active scene with objects, call Build on a DrawList and read back its
 * items, projection or fingerprint. The helpers for nearest distance and screen box are called
 * directly with boxes whose answers can be worked out by hand. Further tests cover mesh bounds and
 * flat faces, textures painted on first read, and the choice of the main camera and light.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace zen {
namespace {

// gtest makes a new fixture for each test, so each one has its own engine, while the scene is
// reached through Scene::Active().
class DrawListTest : public ::testing::Test {
 protected:
  SceneObject& Prop(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 at,
                    std::shared_ptr<Material> material = std::make_shared<Material>()) {
    SceneObject& o = Scene::Active().CreateObject(name);
    o.transform.SetPosition(at);
    o.AddComponent<MeshFilter>(std::move(mesh));
    o.AddComponent<MeshRenderer>(std::move(material));
    return o;
  }
  SceneObject& MainCamera(glm::vec3 at) {
    SceneObject& o = Scene::Active().CreateObject("cam");
    o.SetTag(zen::tags::MainCamera);
    o.transform.SetPosition(at);
    o.AddComponent<Camera>();
    return o;
  }
  // Items are told apart by their material's name, so a test has to name its materials; the
  // object's name does not show up here.
  static std::vector<std::string> Names(const std::vector<DrawList::MeshItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.material->name);
    return out;
  }

  Engine engine;
};

TEST_F(DrawListTest, OpaqueGoesNearestBoundFirstAndTheBackgroundApart) {
  MainCamera({0, 2, 0});
  // A wide ground whose origin is far ahead but which lies right under the camera, a small
  // box between, and a sky dome around everything.
  auto named = [](const char* name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
  };
  // By origins the box at 10 m would come before the ground at 60 m. By nearest points the ground
  // is 2 m away, 4 squared, while the box's nearest edge is 1 m below and 9.5 m ahead, 91.25
  // squared.
  Prop("box", MeshFactory::Box({1, 1, 1}), {0, 0.5f, 10}, named("box"));
  Prop("ground", MeshFactory::Plane(200, 200), {0, 0, 60}, named("ground"));
  auto sky = named("sky");
  sky->background = true;
  Prop("sky", MeshFactory::Sphere(400, 12, 6), {0, 0, 0}, sky);

  DrawList list;
  list.Build(Scene::Active());
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"ground", "box"}));
  EXPECT_EQ(Names(list.background), (std::vector<std::string>{"sky"}));
  EXPECT_NEAR(list.opaque[0].depth, 4.0f, 1e-3f);  // 2 m straight down, squared
}

TEST_F(DrawListTest, TheFingerprintChangesWithWhatTheFrameShowsAndOnlyThen) {
  MainCamera({0, 2, -5});
  SceneObject& box = Prop("box", MeshFactory::Box({1, 1, 1}), {0, 0.5f, 5});
  SceneObject& canvas = Scene::Active().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& label = Scene::Active().CreateObject("label", &canvas.transform);
  label.AddComponent<UiRect>(glm::vec2(200, 60));
  Text& text = label.AddComponent<Text>("0", 40.0f);

  DrawList list;
  auto print = [&] {
    list.Build(Scene::Active());
    return list.Fingerprint();
  };
  const uint64_t still = print();
  EXPECT_EQ(print(), still);  // nothing changed, nothing to draw again
  // The changes pile up on one scene and each is compared with the state just before it. Hiding
  // the label comes last, because a text change on a hidden label would show nothing.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"moved",
       [&] {
         box.transform.SetPosition({0.1f, 0.5f, 5});
       }},
      {"recoloured", [&] { box.GetComponent<MeshRenderer>()->GetMaterial()->color.g = 0.5f; }},
      {"texture scrolled",
       [&] {
         box.GetComponent<MeshRenderer>()->GetMaterial()->SetTextureOffset(Material::kMainTex,
                                                                           {0.25f, 0});
       }},
      {"text", [&] { text.text = "1"; }},
      {"hidden", [&] { label.SetActive(false); }},
  };
  uint64_t before = still;
  for (const auto& [name, change] : changes) {
    change();
    const uint64_t now = print();
    EXPECT_NE(now, before) << name;
    EXPECT_EQ(print(), now) << name;
    before = now;
  }
}

// A mesh with a cheaper stand-in is drawn as the stand-in only where the two differ by under
// a pixel: far ahead, not near, not with the eye inside it, and never an empty one.
TEST_F(DrawListTest, TheDistantMeshStandsInOnlyWhereItsDifferenceIsUnderAPixel) {
  MainCamera({0, 0, 0});  // looking along +z
  DrawList list;
  list.Build(Scene::Active());
  // Where a tolerance of 1 cm spans a pixel of the 960 pixels high screen.
  const float tolerance = 0.01f;
  // At depth d a length t covers t * projection[1][1] / d of a clip range that is 2 high, which is
  // t * projection[1][1] * 480 / d pixels out of 960. Setting that to one pixel and solving for d
  // gives this distance.
  const float pixelAt = tolerance * list.projection[1][1] * 960.0f * 0.5f;
  struct Case {
    const char* name;
    // The sphere's radius is 0.5, so its centre is put at ahead + 0.5; with -0.5 the centre falls
    // on the eye.
    float ahead;  // of the sphere's near side
    bool emptyStandIn, wantDistant;
  };
  // At 1.05 times the switching distance the tolerance covers about 0.95 of a pixel, at 0.95 times
  // about 1.05, so these two rows pin the switch from both sides.
  const Case cases[] = {
      {"well beyond", 2.0f * pixelAt, false, true},
      {"just beyond", 1.05f * pixelAt, false, true},
      {"just nearer", 0.95f * pixelAt, false, false},
      {"near", 3.0f, false, false},
      {"round the eye", -0.5f, false, false},
      {"beyond, with nothing to stand in", 2.0f * pixelAt, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::Active().RemoveAll();
    MainCamera({0, 0, 0});
    auto full = MeshFactory::Sphere(0.5f, 16, 12);
    auto coarse = c.emptyStandIn ? std::make_shared<Mesh>() : MeshFactory::Sphere(0.5f, 6, 4);
    SceneObject& o = Prop("ball", full, {0, 0, c.ahead + 0.5f});
    o.GetComponent<MeshFilter>()->distant = coarse;
    o.GetComponent<MeshFilter>()->distantTolerance = tolerance;
    list.Build(Scene::Active());
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].mesh, c.wantDistant ? coarse : full);
  }
}

TEST(DrawListNearest, DistanceToAPlacedBox) {
  struct Case {
    const char* name;
    glm::vec3 point;
    glm::mat4 model;
    float squared;
  };
  const glm::vec3 lo(-1, -1, -1), hi(1, 1, 1);
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0));
  const glm::mat4 stretched = glm::scale(moved, glm::vec3(4, 1, 1));
  // Stretched along x first and then turned by 90 degrees about y, the box spans z from -4 to 4
  // around x = 10. The point at z = -6 is 2 away, 4 squared.
  const glm::mat4 turned = glm::rotate(moved, glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(4, 1, 1));
  const Case cases[] = {
      {"inside", {0.5f, 0, 0}, glm::mat4(1.0f), 0.0f},
      {"off a face", {0, 3, 0}, glm::mat4(1.0f), 4.0f},
      {"off a corner", {2, 2, 2}, glm::mat4(1.0f), 3.0f},
      {"moved", {0, 0, 0}, moved, 81.0f},
      {"scaled towards the point", {0, 0, 0}, stretched, 36.0f},
      {"turned: the long side now runs along z", {10, 0, -6}, turned, 4.0f},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(DrawList::NearestSquaredDistance(k.point, lo, hi, k.model), k.squared, 1e-3f)
        << k.name;
}

// A camera at the origin looking down -z with a 90 degree view on a 640 x 640 screen: a point
// at depth d and height h is seen at 320 + 320 h / d pixels.
TEST(DrawListScreenBox, IsTheBoxOfThePartInView) {
  DrawList list;
  list.viewProjection = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 1000.0f);
  const glm::vec2 screen(640, 640);
  // Along the board, t metres from its middle, x is t * c and the depth is 10 + t * s. The
  // screen's left edge is where x = -depth, so t = -10 / (c + s) and the depth there is 10 * c /
  // (c + s), about 6.34. A height of 1 m is then seen as about 50 pixels.
  const float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
  // A board 200 m long turned 30 degrees away, its middle 10 m ahead: its left end is
  // behind the camera. In view, its nearest point is where it leaves the screen's left edge.
  const float nearest = 10.0f * c / (c + s);
  struct Case {
    const char* name;
    glm::vec3 lo, hi;
    glm::mat4 model;
    bool farPlane;
    // Out of view is not a failure: ScreenBoxOf still returns true, with a box whose min lies
    // beyond its max on some axis.
    bool empty;
    UiLayout::Box want;
  };
  const glm::mat4 one(1.0f);
  const Case cases[] = {
      {"a long board reaching off both sides, turned away",
       {-100, -1, -0.01f},
       {100, 1, 0.01f},
       glm::rotate(glm::translate(one, {0, 0, -10}), glm::radians(30.0f), {0, 1, 0}),
       false,
       false,
       {{0, 320 - 320 / nearest}, {640, 320 + 320 / nearest}}},
      {"a box wholly in view: its near face",
       {-1, -1, -11},
       {1, 1, -9},
       one,
       false,
       false,
       {{320 - 320 / 9.0f, 320 - 320 / 9.0f}, {320 + 320 / 9.0f, 320 + 320 / 9.0f}}},
      {"wholly off to the side", {50, -1, -11}, {60, 1, -9}, one, false, true, {}},
      {"wholly behind the camera", {-1, -1, 5}, {1, 1, 6}, one, false, true, {}},
      {"the camera inside it",
       {-100, -100, -100},
       {100, 100, 100},
       one,
       false,
       false,
       {{0, 0}, {640, 640}}},
      {"a sky round the camera, drawn on the far plane",
       {-5000, 0, -5000},
       {5000, 900, 5000},
       glm::translate(one, {0, -1, 0}),
       true,
       false,
       {{0, 0}, {640, 640}}},
  };
  for (const Case& k : cases) {
    UiLayout::Box box;
    ASSERT_TRUE(list.ScreenBoxOf(k.lo, k.hi, k.model, screen, box, k.farPlane)) << k.name;
    if (k.empty) {
      EXPECT_TRUE(box.min.x > box.max.x || box.min.y > box.max.y) << k.name;
      continue;
    }
    EXPECT_NEAR(box.min.x, k.want.min.x, 0.5f) << k.name;
    EXPECT_NEAR(box.min.y, k.want.min.y, 0.5f) << k.name;
    EXPECT_NEAR(box.max.x, k.want.max.x, 0.5f) << k.name;
    EXPECT_NEAR(box.max.y, k.want.max.y, 0.5f) << k.name;
  }
  // With an infinite corner the answer is false, unlike the out of view cases, and box is not
  // looked at.
  const float inf = std::numeric_limits<float>::infinity();
  UiLayout::Box box;
  EXPECT_FALSE(list.ScreenBoxOf({0, 0, -1}, {inf, 1, 0}, one, screen, box));
}

TEST(MeshFacts, BoundsAndFlatFacesFollowTheMesh) {
  auto box = MeshFactory::Box({2, 4, 6});
  EXPECT_TRUE(box->HasFlatFaces());
  // Box takes full edge lengths, so 2, 4, 6 reaches 1, 2, 3 from the middle.
  EXPECT_EQ(box->LocalBounds().max, glm::vec3(1, 2, 3));
  auto ball = MeshFactory::Sphere(1.0f, 12, 8);
  EXPECT_FALSE(ball->HasFlatFaces());  // smooth normals: lit per pixel

  // Changed and marked, the facts are worked out again.
  for (glm::vec3& p : box->positions) p *= 2.0f;
  // positions is written directly, so MarkChanged has to come after the edit and before the facts
  // are read.
  box->MarkChanged();
  EXPECT_EQ(box->LocalBounds().max, glm::vec3(2, 4, 6));
  // One corner's normal leaning away from its face is enough for the mesh to be no longer flat.
  box->normals[0] = glm::normalize(glm::vec3(0.6f, 0.8f, 0.1f));
  box->MarkChanged();
  EXPECT_FALSE(box->HasFlatFaces());
}

TEST(PaintedTexture, IsPaintedOnFirstUseOnly) {
  int paints = 0;
  // The painter draws into the texture it is handed, and FillRect inside it must not set off
  // another painting: the count has to end at 1.
  Texture t(4, 2, [&](Texture& self) {
    ++paints;
    self.FillRect(0, 0, 2, 2, {255, 0, 0, 255});
  });
  EXPECT_FALSE(t.IsPainted());
  EXPECT_EQ(t.Width(), 4);
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(t.Get(0, 0), glm::u8vec4(255, 0, 0, 255));
  // Outside the painted 2 by 2 corner the texels are opaque white.
  EXPECT_EQ(t.Get(3, 1), glm::u8vec4(255, 255, 255, 255));
  EXPECT_EQ(t.Pixels().size(), 8u);
  EXPECT_TRUE(t.IsPainted());
  EXPECT_EQ(paints, 1);
}

TEST(PaintedTexture, APitchIsMadeOnceForItsLayoutAndPaintedWhenFirstRead) {
  TextureFactory::PitchLayout layout;
  layout.size = {20, 20};
  layout.goalLine = 18;
  layout.pixelsPerMetre = 20;
  auto first = TextureFactory::Pitch(layout);
  auto again = TextureFactory::Pitch(layout);
  EXPECT_EQ(first, again);
  EXPECT_FALSE(first->IsPainted());  // nothing drew it yet
  // The goal line runs across the texture at 18 m.
  EXPECT_EQ(first->Get(30, 18 * 20), layout.line);
  EXPECT_TRUE(first->IsPainted());
  layout.light = {0, 0, 0, 255};
  // One changed colour makes another layout. first is still held, so a new texture cannot share
  // its address.
  EXPECT_NE(TextureFactory::Pitch(layout), first);
}

// When two cameras qualify, the one made first is expected, and it gets its place back once it
// qualifies again. A camera counts only with the tag, enabled, and with its object and parent
// active.
TEST_F(DrawListTest, TheMainCameraAndLightFollowTheSceneAsItChanges) {
  SceneObject& first = MainCamera({0, 0, 0});
  SceneObject& second = MainCamera({0, 1, 0});
  Camera* a = first.GetComponent<Camera>();
  Camera* b = second.GetComponent<Camera>();
  EXPECT_EQ(Camera::Main(), a);
  first.SetActive(false);
  EXPECT_EQ(Camera::Main(), b);
  first.SetActive(true);
  EXPECT_EQ(Camera::Main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), b);
  second.SetTag(zen::tags::Untagged);
  EXPECT_EQ(Camera::Main(), nullptr);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), a);
  SceneObject& holder = Scene::Active().CreateObject("holder");
  first.transform.SetParent(&holder.transform);
  holder.SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  // The holder is active again before the camera is destroyed, so the null that follows comes from
  // Destroy and not from the parent.
  holder.SetActive(true);
  Scene::Active().Destroy(&first);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Camera::Main(), nullptr);

  EXPECT_EQ(Light::Main(), nullptr);
  SceneObject& sun = Scene::Active().CreateObject("sun");
  Light& light = sun.AddComponent<Light>();
  EXPECT_EQ(Light::Main(), &light);
  light.SetEnabled(false);
  EXPECT_EQ(Light::Main(), nullptr);
}

}  // namespace
}  // namespace zen
