/*
 * Pins down the conventions of object placement: angles in degrees, the order of turns, and how
 * world and local values relate under a parent. The angle tests use static conversions and need no
 * engine; the others create one first, because their objects live in its active scene. Expected
 * vectors are worked out by hand and compared within a small tolerance, as rotations leave
 * rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using zen::Scene;
using zen::Transform;

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInDegreesZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Angles come back wrapped into 0 to 360: -10 returns as 350 and 400 as 40. The x values stay
  // short of 90, where y and z turn about the same axis and can't be told apart.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},    {{30, 0, 0}, {30, 0, 0}},     {{-10, 0, 0}, {350, 0, 0}},
      {{0, 90, 0}, {0, 90, 0}},  {{0, -45, 0}, {0, 315, 0}},   {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, 400}, {0, 0, 40}}, {{0.2f, 0, 0}, {0.2f, 0, 0}}, {{80, 200, 10}, {80, 200, 10}},
  };
  for (const Case& c : cases) {
    glm::vec3 e = Transform::ToEuler(Transform::FromEuler(c.in));
    ExpectVec(e, c.out, 1e-3f);
  }
}

TEST(Transform, EulerOrderIsZThenXThenY) {
  // A forward vector turned by x = 90 (pitch down) then y = 90 points down, not sideways.
  glm::quat q = Transform::FromEuler({90, 90, 0});
  // The x turn takes (0, 0, 1) to (0, -1, 0), which lies on the y axis, so the y turn leaves it
  // alone. With y first it would end at (1, 0, 0).
  ExpectVec(q * glm::vec3(0, 0, 1), {0, -1, 0});
  glm::quat yOnly = Transform::FromEuler({0, 90, 0});
  ExpectVec(yOnly * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, WorldAndLocalPlacementUnderAParent) {
  zen::Engine engine;
  auto& parent = Scene::Active().CreateObject("parent");
  parent.transform.SetPosition({10, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale({2, 2, 2});
  auto& child = Scene::Active().CreateObject("child", &parent.transform);
  child.transform.SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 about y to (2, 0, 0), then moved by
  // the parent's (10, 0, 0).
  ExpectVec(child.transform.Position(), {12, 0, 0});
  ExpectVec(child.transform.Forward(), {1, 0, 0});

  child.transform.SetPosition({10, 4, 0});
  // The same steps backwards: less the parent's position it is (0, 4, 0), the y turn doesn't
  // affect it, and halving gives (0, 2, 0).
  ExpectVec(child.transform.LocalPosition(), {0, 2, 0});
  ExpectVec(child.transform.Position(), {10, 4, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
  zen::Engine engine;
  auto& a = Scene::Active().CreateObject("a");
  a.transform.SetPosition({1, 2, 3});
  a.transform.SetEulerAngles({0, 45, 0});
  auto& b = Scene::Active().CreateObject("b");
  b.transform.SetPosition({-5, 0, 7});
  b.transform.SetEulerAngles({10, 0, 0});
  glm::vec3 before = b.transform.Position();
  glm::vec3 fwdBefore = b.transform.Forward();
  // To hold the world placement, the local one has to be recomputed against the new parent;
  // detaching with null below does the same.
  b.transform.SetParent(&a.transform);
  ExpectVec(b.transform.Position(), before);
  ExpectVec(b.transform.Forward(), fwdBefore);
  EXPECT_EQ(a.transform.ChildCount(), 1);
  EXPECT_EQ(a.transform.GetChild(0), &b.transform);
  // An index past the last child gives null.
  EXPECT_EQ(a.transform.GetChild(1), nullptr);
  b.transform.SetParent(nullptr);
  ExpectVec(b.transform.Position(), before);
  EXPECT_EQ(a.transform.ChildCount(), 0);
}

TEST(Transform, TranslateInOwnAxesAndFindChildByName) {
  zen::Engine engine;
  auto& o = Scene::Active().CreateObject("o");
  o.transform.SetEulerAngles({0, 90, 0});
  // Moves along the object's own axes by default: its forward points to +x after the turn, so z =
  // 2 becomes x = 2. In world space the same vector is added unturned.
  o.transform.Translate({0, 0, 2});
  ExpectVec(o.transform.Position(), {2, 0, 0});
  o.transform.Translate({0, 0, 2}, zen::Space::World);
  ExpectVec(o.transform.Position(), {2, 0, 2});
  auto& kid = Scene::Active().CreateObject("kid", &o.transform);
  kid.SetActive(false);
  EXPECT_EQ(o.transform.Find("kid"), &kid.transform);  // children are found even when off
  EXPECT_EQ(Scene::Active().Find("kid"), nullptr);     // scene search sees active objects
  EXPECT_EQ(Scene::Active().FindIncludingInactive("kid"), &kid);
}

}  // namespace
