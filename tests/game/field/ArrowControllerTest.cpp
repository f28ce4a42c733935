#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/field/ArrowController.h"

namespace {

using zentoro::ArrowController;

// The angle rule on its own: the turn between the arrow's forward × 5 and the finger, both
// seen from the press, measured in the ground plane; a finger on the left side (by the cross
// product's sign) turns the arrow the other way round.
TEST(ArrowAngle, TheTurnIsTheAngleToTheFingerOnOneSideAndItsComplementOnTheOther) {
  ArrowController arrow;
  struct Case {
    glm::vec3 press, forward, finger;
    float start, want;
  };
  const Case cases[] = {
      {{0, 0, -20}, {0, 0, 1}, {1, 0, -19}, 0.0f, 45.0f},    // c < 0: angle + start
      {{0, 0, -20}, {0, 0, 1}, {-1, 0, -19}, 0.0f, 315.0f},  // c > 0: 360 - angle + start
      {{0, 0, -20}, {0, 0, 1}, {0, 0, -10}, 30.0f, 30.0f},   // straight on: no turn
      {{0, 0, -20}, {0, 0, 1}, {0, 0, -30}, 0.0f, 180.0f},   // back towards the kicker
      {{0, 0, 0}, {0, 0, 0}, {3, 0, 3}, 10.0f, 10.0f},       // a of no length: no turn
      {{2, 0, -20}, {0, 0, 1}, {2, 0.5f, -20}, 0.0f, 0.0f},  // b of no length: no turn
  };
  for (const Case& c : cases) {
    arrow.firsHitPoint = c.press;
    arrow.startAngle = c.start;
    EXPECT_NEAR(arrow.FollowAngle(c.forward, c.finger), c.want, 1e-3f)
        << c.finger.x << "," << c.finger.z;
  }
}

// On a pitch seen by a camera: a press over the grass shows the arrow where it pressed, the
// arrow turns as the finger goes, and it goes on release; over the sky nothing happens.
class Arrow : public ::testing::Test {
 protected:
  void SetUp() override {
    zen::SceneObject& camera = scene().CreateObject("MainCamera");
    camera.SetTag(zentoro::tags::MainCamera);
    camera.transform.SetPosition({0, 2, -24});
    camera.transform.SetEulerAngles({8, 0, 0});
    camera.AddComponent<zen::Camera>();
    zen::SceneObject& ground = scene().CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<zen::BoxCollider>().SetSize({100, 1, 100});
    zen::SceneObject& holder = scene().CreateObject("Arrow");
    controller = &holder.AddComponent<ArrowController>();
    controller->arrow = zen::MakeTemplate("AimArrow", [](zen::SceneObject& root) {
      root.transform.SetEulerAngles({0, 20, 0});
    });
    Frame();
  }
  zen::Scene& scene() { return zen::Scene::Active(); }
  void Frame() { engine.Frame(1.0f / 60); }

  zen::Engine engine;
  ArrowController* controller = nullptr;
  const glm::vec2 grass{320, 200};
  const glm::vec2 sky{320, 940};
};

TEST_F(Arrow, APressOnTheGrassShowsAnArrowThatFollowsTheFingerUntilRelease) {
  zen::Input::PointerDown(sky);
  Frame();
  EXPECT_FALSE(controller->arrowInst) << "nothing under the finger";
  zen::Input::PointerUp(sky);
  Frame();

  zen::Input::PointerDown(grass);
  Frame();
  ASSERT_TRUE(controller->arrowInst);
  zen::SceneObject& shown = *controller->arrowInst;
  EXPECT_NEAR(shown.transform.Position().y, 0.0f, 1e-3f);
  EXPECT_EQ(shown.transform.Position(), controller->firsHitPoint);
  EXPECT_NEAR(controller->startAngle, 20.0f, 1e-3f);

  // The finger goes up and right: each frame the arrow takes the rule's angle from the
  // forward it had.
  for (int i = 1; i <= 5; ++i) {
    const glm::vec3 forward = shown.transform.Forward();
    zen::Input::PointerMove(grass + glm::vec2(25.0f * i, 40.0f * i));
    Frame();
    zen::RaycastHit hit;
    ASSERT_TRUE(engine.Physics().Raycast(
        zen::Camera::Main()->ScreenPointToRay(zen::Input::MousePosition()), 500.0f, hit));
    const float want = std::fmod(controller->FollowAngle(forward, hit.point), 360.0f);
    EXPECT_NEAR(shown.transform.EulerAngles().y, want, 0.01f) << "frame " << i;
    EXPECT_LT(glm::distance(controller->controlPoint, forward * 5.0f), 1e-4f);
  }
  EXPECT_GT(shown.transform.EulerAngles().y, 20.0f) << "turned towards the finger on the right";

  // Released over the sky the release is not seen; over the grass it removes the arrow.
  zen::Input::PointerMove(sky);
  zen::Input::PointerUp(sky);
  Frame();
  EXPECT_TRUE(controller->arrowInst);
  zen::Input::PointerDown(grass);
  zen::Input::PointerUp(grass);
  Frame();
  EXPECT_FALSE(controller->arrowInst);
}

TEST_F(Arrow, TheArrowGoesWithItsController) {
  zen::Input::PointerDown(grass);
  Frame();
  zen::ObjectRef shown = controller->arrowInst;
  ASSERT_TRUE(shown);
  controller->Object().SetActive(false);  // the tutorial's target was hit
  Frame();
  EXPECT_FALSE(shown);
}

}  // namespace
