#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothLayout.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using zen::CapsuleCollider;
using zen::Cloth;
using zen::ClothLayout;
using zen::Scene;
using zen::SceneObject;
using zen::SphereCollider;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBallRadius = 0.11f;

std::vector<glm::vec3> Snapshot(const Cloth& cloth) {
  std::vector<glm::vec3> out;
  for (int r = 0; r < cloth.Rows(); ++r)
    for (int c = 0; c < cloth.Columns(); ++c) out.push_back(cloth.Particle(c, r));
  return out;
}

float MaxDeviation(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  float worst = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::length(a[i] - b[i]));
  return worst;
}

class ClothTest : public ::testing::Test {
 protected:
  Scene& scene() { return Scene::Active(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // An upright sheet in the object's x-y plane (z = 0), 2.4 m square with 0.3 m between
  // particles (about the goal net's spacing: wider than the ball), pinned all round.
  Cloth& Wall(SceneObject* at = nullptr) {
    SceneObject& o = at ? *at : scene().CreateObject("net");
    o.AddComponent<zen::MeshFilter>();
    Cloth& cloth = o.AddComponent<Cloth>();
    const glm::vec3 profile[] = {{0, 2.4f, 0}, {0, 0, 0}};
    ClothLayout layout = ClothLayout::Swept(2.4f, profile, 9, 9);
    EXPECT_TRUE(cloth.Build(layout.columns, layout.rows, layout.positions));
    // Pressed by its own weight an upright sheet would bow either way; a little pull to its
    // rest shape gives it one.
    cloth.Solver().shapeStiffness = 4.0f;
    cloth.PinRow(0);
    cloth.PinRow(8);
    cloth.PinColumn(0);
    cloth.PinColumn(8);
    return cloth;
  }

  SphereCollider& Sphere(const glm::vec3& at, float radius = kBallRadius) {
    SceneObject& o = scene().CreateObject("ball");
    o.transform.SetPosition(at);
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    return s;
  }

  // Moves an object straight from `from` to `to` at `speed` m/s, one placement a frame, then
  // holds it there for `hold` seconds.
  void Drive(SceneObject& o, glm::vec3 from, glm::vec3 to, float speed, float hold = 0.5f) {
    const float length = glm::length(to - from);
    const int frames = std::max(1, static_cast<int>(std::ceil(length / (speed * kFrame))));
    for (int i = 1; i <= frames; ++i) {
      o.transform.SetPosition(glm::mix(from, to, static_cast<float>(i) / frames));
      Frames(1);
    }
    Seconds(hold);
  }

  zen::Engine engine;
};

TEST_F(ClothTest, HangsUnderGravityAndStaysPut) {
  // A sheet laid flat, held by one edge: it swings down, settles within 10 s and then neither
  // drifts nor blows up.
  for (int iterations : {2, 4}) {
    SCOPED_TRACE(iterations);
    SceneObject& o = scene().CreateObject("flag");
    o.transform.SetPosition({1, 0, 0});
    Cloth& cloth = o.AddComponent<Cloth>();
    cloth.Solver().iterations = iterations;
    const glm::vec3 profile[] = {{0, 2, 0}, {0, 2, 1}};
    ClothLayout flat = ClothLayout::Swept(1.0f, profile, 11, 11);
    ASSERT_TRUE(cloth.Build(flat.columns, flat.rows, flat.positions));
    cloth.PinRow(0);

    Seconds(10.0f);
    const std::vector<glm::vec3> at10 = Snapshot(cloth);
    Seconds(10.0f);
    const std::vector<glm::vec3> at20 = Snapshot(cloth);
    Seconds(10.0f);
    const std::vector<glm::vec3> at30 = Snapshot(cloth);
    EXPECT_LT(MaxDeviation(at10, at30), 5e-3f);
    EXPECT_LT(MaxDeviation(at20, at30), 1e-3f);
    for (const glm::vec3& p : at30) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      EXPECT_NEAR(p.x, 1.0f, 0.55f);  // no wider than the sheet
    }
    for (int c = 0; c < 11; ++c) EXPECT_EQ(cloth.Particle(c, 0), cloth.RestPosition(c, 0));
    // It hangs straight down from the held edge, about its own length (a little stretch).
    for (int c : {0, 5, 10}) {
      glm::vec3 free = cloth.Particle(c, 10);
      EXPECT_NEAR(free.z, 0.0f, 0.01f) << c;
      EXPECT_LT(free.y, 2.0f - 0.99f) << c;
      EXPECT_GT(free.y, 2.0f - 1.10f) << c;
    }
    scene().Destroy(&o);
    Frames(1);
  }
}

TEST_F(ClothTest, BallPushesTheSheetBackAndItSpringsBackWhenTheBallIsGone) {
  // At 25 m/s the ball crosses the sheet's plane between two steps.
  struct Case {
    const char* name;
    glm::vec2 at;  // where the ball meets the sheet, in the sheet's plane
    float speed;
  };
  const Case cases[] = {{"on a particle, slow", {0, 1.2f}, 3.0f},
                        {"mid-cell, slow", {0.15f, 1.35f}, 3.0f},
                        {"on a particle, fast", {0, 1.2f}, 25.0f},
                        {"mid-cell, fast", {0.15f, 1.35f}, 25.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Cloth& cloth = Wall();
    Seconds(2.0f);
    const std::vector<glm::vec3> settled = Snapshot(cloth);

    SphereCollider& ball = Sphere({k.at.x, k.at.y, -1.0f});
    cloth.SetSphereColliders({{&ball, nullptr}});
    const float stop = 0.15f;  // the ball's centre ends this far behind the sheet's plane
    Drive(ball.Object(), {k.at.x, k.at.y, -1.0f}, {k.at.x, k.at.y, stop}, k.speed);

    // The sheet under the ball: its cell's two triangles split along the diagonal from
    // (c0, r0) to (c0 + 1, r0 + 1).
    const float fx = (k.at.x + 1.2f) / 0.3f, fy = (2.4f - k.at.y) / 0.3f;
    const int c0 = static_cast<int>(fx + 1e-4f), r0 = static_cast<int>(fy + 1e-4f);
    const float u = fx - c0, v = fy - r0;
    auto z = [&](int c, int r) { return cloth.Particle(c, r).z; };
    const float under = u >= v
                            ? (1 - u) * z(c0, r0) + (u - v) * z(c0 + 1, r0) + v * z(c0 + 1, r0 + 1)
                            : (1 - v) * z(c0, r0) + (v - u) * z(c0, r0 + 1) + u * z(c0 + 1, r0 + 1);
    const float reach = stop + kBallRadius + cloth.Solver().thickness;
    EXPECT_GT(under, reach - 0.02f);
    EXPECT_LT(under, reach + 0.05f);
    // A bulge around the ball, not a sheet moved as a whole.
    EXPECT_LT(std::fabs(z(c0, 7) - settled[cloth.Columns() * 7 + c0].z), under * 0.5f);

    scene().Destroy(&ball.Object());
    Seconds(3.0f);
    EXPECT_LT(MaxDeviation(Snapshot(cloth), settled), 5e-3f);
    scene().Destroy(&cloth.Object());
    Frames(1);
  }
}

TEST_F(ClothTest, ARestingSheetSleepsUntilABallComesNearAndThenBulgesAsAwake) {
  Cloth& cloth = Wall();
  SphereCollider& ball = Sphere({0, 1.2f, -3.0f});
  cloth.SetSphereColliders({{&ball, nullptr}});
  Seconds(3.0f);
  ASSERT_TRUE(cloth.IsAsleep());
  const std::vector<glm::vec3> settled = Snapshot(cloth);

  // A ball moving about well clear of the sheet leaves it asleep.
  Drive(ball.Object(), {0, 1.2f, -3.0f}, {1.0f, 1.0f, -1.0f}, 3.0f);
  EXPECT_TRUE(cloth.IsAsleep());
  EXPECT_EQ(MaxDeviation(Snapshot(cloth), settled), 0.0f);

  // One fast step from a metre away to behind the sheet's plane: it wakes in that step and
  // is pushed back as a sheet that never slept.
  ball.Object().transform.SetPosition({0, 1.2f, -1.0f});
  Frames(2);
  ball.Object().transform.SetPosition({0, 1.2f, 0.15f});
  Frames(1);
  EXPECT_FALSE(cloth.IsAsleep());
  EXPECT_GT(cloth.Particle(4, 4).z, 0.15f + kBallRadius);

  // Gone again, it springs back and sleeps where it slept before.
  scene().Destroy(&ball.Object());
  Seconds(8.0f);
  EXPECT_TRUE(cloth.IsAsleep());
  EXPECT_LT(MaxDeviation(Snapshot(cloth), settled), 5e-3f);
}

// Pressed in right by a pinned edge, the ball meets cells whose pinned corners cannot give:
// the free corner is moved at most a few times the push, never flung out of the sheet.
TEST_F(ClothTest, ABallPressedInByAPinnedEdgeFlingsNoParticle) {
  const glm::vec2 spots[] = {{0.15f, 2.37f}, {-0.6f, 2.385f}, {1.17f, 1.0f}, {0.3f, 0.02f}};
  for (const glm::vec2 at : spots) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    Cloth& cloth = Wall();
    Seconds(1.0f);
    const std::vector<glm::vec3> settled = Snapshot(cloth);
    SphereCollider& ball = Sphere({at.x, at.y, -1.0f});
    cloth.SetSphereColliders({{&ball, nullptr}});
    float worst = 0.0f;
    const glm::vec3 to(at.x, at.y, 0.3f);
    for (int i = 1; i <= 20; ++i) {
      ball.Object().transform.SetPosition(glm::mix(glm::vec3(at.x, at.y, -1.0f), to, i / 20.0f));
      Frames(1);
      worst = std::max(worst, MaxDeviation(Snapshot(cloth), settled));
    }
    EXPECT_LT(worst, 1.0f);
    scene().Destroy(&ball.Object());
    scene().Destroy(&cloth.Object());
    Frames(1);
  }
}

TEST_F(ClothTest, ClothWithoutCollidersLetsABallThrough) {
  Cloth& cloth = Wall();
  Seconds(2.0f);
  const std::vector<glm::vec3> settled = Snapshot(cloth);
  SphereCollider& ball = Sphere({0, 1.2f, -1.0f});
  Drive(ball.Object(), {0, 1.2f, -1.0f}, {0, 1.2f, 1.0f}, 5.0f);
  EXPECT_LT(MaxDeviation(Snapshot(cloth), settled), 1e-4f);
}

TEST_F(ClothTest, OnlyUsableCollidersPush) {
  // Each case gives the cloth colliders, maybe spoils them, and drives the ball object into
  // the sheet's middle.
  struct Case {
    const char* name;
    std::function<void(Cloth&, SceneObject& ball)> setup;
    bool pushes;
  };
  auto sphereOf = [](SceneObject& b) { return b.GetComponent<SphereCollider>(); };
  auto capsuleOf = [](SceneObject& b) { return b.GetComponent<CapsuleCollider>(); };
  const Case cases[] = {
      {"sphere",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{sphereOf(b), nullptr}});
       },
       true},
      {"sphere disabled",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{sphereOf(b), nullptr}});
         sphereOf(b)->SetEnabled(false);
       },
       false},
      {"ball inactive",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{sphereOf(b), nullptr}});
         c.SetCapsuleColliders({capsuleOf(b)});
         b.SetActive(false);
       },
       false},
      {"first of the pair disabled",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{sphereOf(b), sphereOf(b)}});
         sphereOf(b)->SetEnabled(false);
       },
       false},
      {"no first in the pair",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{nullptr, sphereOf(b)}});
       },
       false},
      {"capsule", [&](Cloth& c, SceneObject& b) { c.SetCapsuleColliders({capsuleOf(b)}); }, true},
      {"capsule disabled",
       [&](Cloth& c, SceneObject& b) {
         c.SetCapsuleColliders({capsuleOf(b)});
         capsuleOf(b)->SetEnabled(false);
       },
       false},
      {"sphere replaced by nothing",
       [&](Cloth& c, SceneObject& b) {
         c.SetSphereColliders({{sphereOf(b), nullptr}});
         c.SetSphereColliders({});
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Cloth& cloth = Wall();
    Seconds(2.0f);
    const std::vector<glm::vec3> settled = Snapshot(cloth);
    SceneObject& ball = Sphere({0, 1.2f, -1.0f}).Object();
    auto& capsule = ball.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kBallRadius);
    capsule.SetHeight(0.33f);
    k.setup(cloth, ball);
    Drive(ball, {0, 1.2f, -1.0f}, {0, 1.2f, 0.15f}, 4.0f, 0.2f);
    const float moved = MaxDeviation(Snapshot(cloth), settled);
    if (k.pushes)
      EXPECT_GT(moved, 0.2f);
    else
      EXPECT_LT(moved, 1e-4f);
    scene().Destroy(&cloth.Object());
    scene().Destroy(&ball);
    Frames(1);
  }
}

TEST_F(ClothTest, PairsAndCapsulesPushAlongTheirLength) {
  // Two spheres 1.2 m apart across the sheet: a pair (or a capsule) pushes the sheet all
  // along, a single sphere only around itself.
  struct Case {
    const char* name;
    bool pair;     // the two spheres as one pair (else the first alone)
    bool capsule;  // a capsule over the same length instead
    bool joined;
  };
  const Case cases[] = {{"sphere pair", true, false, true},
                        {"single sphere", false, false, false},
                        {"capsule", false, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Cloth& cloth = Wall();
    Seconds(1.0f);
    const std::vector<glm::vec3> settled = Snapshot(cloth);
    SceneObject& rod = scene().CreateObject("rod");
    rod.transform.SetPosition({0, 1.2f, -1.0f});
    std::vector<SceneObject*> ends;
    for (float x : {-0.6f, 0.6f}) {
      SceneObject& e = scene().CreateObject("end", &rod.transform);
      e.transform.SetLocalPosition({x, 0, 0});
      e.AddComponent<SphereCollider>().SetRadius(kBallRadius);
      ends.push_back(&e);
    }
    auto* a = ends[0]->GetComponent<SphereCollider>();
    auto* b = ends[1]->GetComponent<SphereCollider>();
    if (k.capsule) {
      auto& cap = rod.AddComponent<CapsuleCollider>();
      cap.SetRadius(kBallRadius);
      cap.SetHeight(1.2f + 2 * kBallRadius);
      cap.SetDirection(CapsuleCollider::Axis::X);
      cloth.SetCapsuleColliders({&cap});
    } else {
      cloth.SetSphereColliders({{a, k.pair ? b : nullptr}});
    }
    Drive(rod, {0, 1.2f, -1.0f}, {0, 1.2f, 0.1f}, 3.0f, 0.3f);
    // Particles at x = -0.6, 0 and 0.6 (under the first sphere, between, under the second).
    auto pushed = [&](int c) { return cloth.Particle(c, 4).z - settled[4 * 9 + c].z; };
    const float reach = 0.1f + kBallRadius + cloth.Solver().thickness;
    EXPECT_NEAR(pushed(2), reach, 0.03f);  // the first sphere reaches it in every case
    if (k.joined) {
      EXPECT_NEAR(pushed(4), reach, 0.03f);
      EXPECT_NEAR(pushed(6), reach, 0.03f);
    } else {
      EXPECT_LT(pushed(6), pushed(2) * 0.5f);  // only dragged along by the sheet
    }
    scene().Destroy(&cloth.Object());
    scene().Destroy(&rod);
    Frames(1);
  }
}

TEST_F(ClothTest, MeshFollowsTheParticlesInTheObjectsFrame) {
  SceneObject& o = scene().CreateObject("net");
  o.transform.SetPosition({3, 0.5f, -2});
  o.transform.SetEulerAngles({0, 30, 0});
  Cloth& cloth = Wall(&o);
  auto* filter = o.GetComponent<zen::MeshFilter>();
  ASSERT_EQ(filter->mesh, cloth.GetMesh());
  const zen::Mesh& mesh = *cloth.GetMesh();
  ASSERT_TRUE(mesh.IsValid());
  EXPECT_EQ(mesh.VertexCount(), 81u);
  EXPECT_EQ(mesh.TriangleCount(), 8u * 8u * 2u);

  auto expectMeshOnParticles = [&] {
    for (int r = 0; r < cloth.Rows(); ++r)
      for (int c = 0; c < cloth.Columns(); ++c) {
        glm::vec3 local = o.transform.InverseTransformPoint(cloth.Particle(c, r));
        ASSERT_LT(glm::length(mesh.positions[r * cloth.Columns() + c] - local), 1e-4f) << c << r;
      }
  };
  // Push the middle in along the sheet's own forward axis.
  Seconds(1.0f);
  const uint32_t before = mesh.Version();
  SphereCollider& ball = Sphere(o.transform.TransformPoint({0, 1.2f, -1.0f}));
  cloth.SetSphereColliders({{&ball, nullptr}});
  Drive(ball.Object(), o.transform.TransformPoint({0, 1.2f, -1.0f}),
        o.transform.TransformPoint({0, 1.2f, 0.15f}), 3.0f, 0.2f);
  EXPECT_GT(mesh.Version(), before);
  expectMeshOnParticles();
  EXPECT_GT(mesh.positions[4 * 9 + 4].z, 0.2f);  // bulged backwards in the sheet's own frame
  for (const glm::vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);

  // Once the ball is gone and the sheet rests, the mesh is no longer touched.
  scene().Destroy(&ball.Object());
  Seconds(8.0f);
  expectMeshOnParticles();
  const uint32_t resting = mesh.Version();
  Seconds(1.0f);
  EXPECT_EQ(mesh.Version(), resting);

  // Moving the frame drags the sheet along: the same shape in the object's frame once it rests.
  const std::vector<glm::vec3> shape = mesh.positions;
  o.transform.SetPosition({3, 0.5f, -1});
  Seconds(6.0f);
  float worst = 0.0f;
  for (size_t i = 0; i < shape.size(); ++i)
    worst = std::max(worst, glm::length(mesh.positions[i] - shape[i]));
  EXPECT_LT(worst, 5e-3f);
  expectMeshOnParticles();
}

TEST_F(ClothTest, BadGridIsRefusedWithALogLine) {
  SceneObject& o = scene().CreateObject("net");
  Cloth& cloth = o.AddComponent<Cloth>();
  std::vector<glm::vec3> five(5, glm::vec3(0.0f));
  zen::Log::Clear();
  EXPECT_FALSE(cloth.Build(3, 2, five));
  EXPECT_TRUE(zen::Log::Contains("needs that many positions"));
  EXPECT_EQ(cloth.GetMesh(), nullptr);
  EXPECT_EQ(cloth.Rows(), 0);
  Frames(5);  // steps nothing, harmlessly
}

TEST(ClothLayoutTest, SweptSheetSharesRowsByLengthWithARowOnEveryBend) {
  // A roof 2 m long, then a back 1 m long: 9 gaps share out 6 and 3.
  const glm::vec3 profile[] = {{0, 2, 0}, {0, 2, 2}, {0, 1, 2}};
  ClothLayout l = ClothLayout::Swept(4.0f, profile, 5, 10);
  ASSERT_EQ(l.positions.size(), 50u);
  EXPECT_EQ(l.profileRows, (std::vector<int>{0, 6, 9}));
  for (size_t p = 0; p < 3; ++p)
    for (int c = 0; c < 5; ++c) {
      glm::vec3 at = l.positions[l.profileRows[p] * 5 + c];
      EXPECT_FLOAT_EQ(at.y, profile[p].y);
      EXPECT_FLOAT_EQ(at.z, profile[p].z);
      EXPECT_FLOAT_EQ(at.x, -2.0f + c);
    }
  // Evenly spaced within each segment.
  EXPECT_FLOAT_EQ(l.positions[3 * 5].z, 1.0f);
  EXPECT_FLOAT_EQ(l.positions[8 * 5].y, 1.0f + 1.0f / 3.0f);

  const glm::vec3 one[] = {{0, 1, 0}};
  EXPECT_TRUE(ClothLayout::Swept(1.0f, one, 5, 5).Empty());
  EXPECT_TRUE(ClothLayout::Swept(1.0f, profile, 1, 5).Empty());
  EXPECT_TRUE(ClothLayout::Swept(1.0f, profile, 5, 2).Empty());  // fewer rows than points
}

}  // namespace
