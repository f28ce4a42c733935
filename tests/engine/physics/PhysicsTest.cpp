/*
 * Drives a whole engine frame by frame and checks what rigid bodies, colliders, triggers and
 * raycasts do in a live scene. A test builds objects through the fixture's helpers, sets
 * velocities, impulses or transforms, runs some frames, and then reads positions, velocities and
 * ray hits. Contact and trigger callbacks are captured by recorder components sitting on the
 * objects themselves, so a test can ask which side heard what and how often. Fixed steps run
 * inside the frames at 50 a second against 60 frames, so expected distances come from frames / 60
 * seconds. Objects created, moved or destroyed between frames generally need a frame before the
 * physics world is checked again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// The tags these tests give their shapes (the game declares its own).
constexpr zen::SceneTag kBallTag{"Ball"};
constexpr zen::SceneTag kFootballUnit{"FootballUnit"};
constexpr zen::SceneTag kGateNet{"GateNet"};
constexpr zen::SceneTag kGatePost{"GatePost"};
constexpr zen::SceneTag kGoalTrigger{"GoalTrigger"};
constexpr zen::SceneTag kGoalkeeper{"Goalkeeper"};
constexpr zen::SceneTag kGround{"Ground"};
constexpr zen::SceneTag kOutTrigger{"OutTrigger"};
constexpr zen::SceneTag kTribunes{"Tribunes"};

using zen::BoxCollider;
using zen::CapsuleCollider;
using zen::Collider;
using zen::Collision;
using zen::Engine;
using zen::RigidBody;
using zen::Scene;
using zen::SceneObject;
using zen::SphereCollider;

// Records what the physics world tells its object.
class ContactRecorder : public zen::Component {
 public:
  // Copies the tag and name out of the other object instead of keeping a pointer to it, so the
  // record can still be read after that object has been destroyed. A contact without an other
  // object is recorded as "<gone>".
  void OnCollisionEnter(const Collision& c) override {
    Contact contact;
    contact.tag = c.other ? c.other->Tag() : "<gone>";
    contact.name = c.other ? c.other->Name() : "<gone>";
    contact.collider = c.otherCollider;
    contact.point = c.point;
    contact.normal = c.normal;
    contact.relativeVelocity = c.relativeVelocity;
    contacts.push_back(contact);
  }
  // Stores the other side as "tag/name", for example "OutTrigger/Back", so that one string
  // comparison checks both.
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(other.Object().Tag() + "/" + other.Object().Name());
  }
  struct Contact {
    std::string tag, name;
    // Kept for identity only: the tests compare this pointer and do not follow it, since the
    // collider may be gone by then.
    Collider* collider = nullptr;
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
  };
  std::vector<Contact> contacts;
  std::vector<std::string> triggers;
};

// Googletest builds a new fixture, and with it a new engine, for each test. Cases looped inside
// one test share that engine, so those loops clear away their objects before the next case starts.
class Physics : public ::testing::Test {
 protected:
  // A frame lasts 1/60 s but a physics step 1/50 s, so 60 frames hold 50 steps and some frames run
  // no step at all. Counts such as 30 frames stand for half a second of motion.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  Scene& scene() { return Scene::Active(); }

  // A free ball of the game's size, without gravity unless asked.
  SceneObject& Ball(const glm::vec3& at, bool gravity = false, bool ccd = true) {
    SceneObject& o = scene().CreateObject("Ball");
    o.SetTag(kBallTag);
    o.transform.SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(0.11f);
    auto& rb = o.AddComponent<RigidBody>();
    // With this mass an impulse of 0.43 changes the speed by 1 m/s.
    rb.mass = 0.43f;
    rb.useGravity = gravity;
    rb.continuousCollision = ccd;
    o.AddComponent<ContactRecorder>();
    return o;
  }

  // Without a RigidBody the box stays where its transform puts it. The position is the box's
  // centre: a pitch at y = -0.5 with height 1 has its top face at y = 0, and a ball of radius 0.11
  // rests on it at y = 0.11.
  SceneObject& StaticBox(const std::string& name, zen::SceneTag tag, const glm::vec3& at,
                         const glm::vec3& size, bool trigger = false) {
    SceneObject& o = scene().CreateObject(name);
    o.SetTag(tag);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.isTrigger = trigger;
    return o;
  }

  Engine engine;
};

// At 80 m/s the ball covers 1.6 m in a fixed step, far more than the post's 0.12 m or the net's
// 0.02 m, so checking for overlap only at the end of a step would miss both. Ball() turns
// continuous collision on by default, which is what this relies on.
TEST_F(Physics, FastBallDoesNotPassThroughThinPostOrNet) {
  struct Case {
    const char* what;
    bool post;
  };
  for (Case c : {Case{"post", true}, Case{"net", false}}) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's target and ball; otherwise the second ball would meet the post as
    // well.
    engine.Scenes().Active().RemoveAll();
    SceneObject* target;
    if (c.post) {
      target = &scene().CreateObject("LeftPost");
      target->SetTag(kGatePost);
      target->transform.SetPosition({0, 0, 5});
      auto& cap = target->AddComponent<CapsuleCollider>();
      cap.SetRadius(0.06f);
      cap.SetHeight(2.44f);
    } else {
      target = &StaticBox("Net", kGateNet, {0, 0, 5}, {7.32f, 2.44f, 0.02f});
    }
    SceneObject& ball = Ball({0, 0, 0});
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 80});
    Frames(30);
    auto& rec = *ball.GetComponent<ContactRecorder>();
    EXPECT_LT(ball.transform.Position().z, 5.0f) << "the ball went through";
    // Exactly one contact: bouncing off must not be reported as a second entry.
    ASSERT_EQ(rec.contacts.size(), 1u);
    EXPECT_EQ(rec.contacts[0].tag, target->Tag());
    EXPECT_EQ(rec.contacts[0].collider, target->GetComponent<Collider>());
    // Normal from the target towards the ball; the ball came in at 80.
    EXPECT_LT(rec.contacts[0].normal.z, -0.9f);
    // The velocity is that of the other side relative to the listener: a resting target minus a
    // ball at +80 gives -80.
    EXPECT_NEAR(rec.contacts[0].relativeVelocity.z, -80.0f, 1.0f);
    EXPECT_NEAR(rec.contacts[0].point.z, 5.0f - (c.post ? 0.06f : 0.01f), 0.06f);
  }
}

// Falling 1.89 m from 15 m/s gives an impact at about sqrt(225 + 2 * 9.81 * 1.89) = 16.2 m/s, and
// 0.6 of that is about 9.7 m/s upwards. The bounds of 7 and 11 leave room for the solver.
TEST_F(Physics, FastBallBouncesOffTheGroundWithItsRestitution) {
  SceneObject& ground = StaticBox("Pitch", kGround, {0, -0.5f, 0}, {50, 1, 50});
  ground.GetComponent<Collider>()->restitution = 0.6f;
  SceneObject& ball = Ball({0, 2, 0}, true);
  ball.GetComponent<Collider>()->restitution = 0.6f;
  auto& rb = *ball.GetComponent<RigidBody>();
  rb.SetVelocity({0, -15, 0});
  float highestUp = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // Gravity slows the ball again right after the bounce, so the rebound speed is taken as the
    // highest upward speed seen after a frame, not as the speed at the end.
    highestUp = std::max(highestUp, rb.Velocity().y);
    EXPECT_GT(ball.transform.Position().y, 0.0f);
  }
  // Average restitution 0.6 of an impact at 15+ m/s: it comes back up at about 9 m/s.
  EXPECT_GT(highestUp, 7.0f);
  // The upper bound catches a bounce that adds the two restitutions: 1.2 times the impact speed
  // would be over 19 m/s.
  EXPECT_LT(highestUp, 11.0f);
  ASSERT_GE(ball.GetComponent<ContactRecorder>()->contacts.size(), 1u);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->contacts[0].tag, "Ground");
  EXPECT_GT(ball.GetComponent<ContactRecorder>()->contacts[0].normal.y, 0.9f);
}

TEST_F(Physics, GravityAndDragFollowTheFixedStep) {
  SceneObject& falling = Ball({0, 100, 0}, true);
  SceneObject& dragged = Ball({10, 0, 0});
  dragged.GetComponent<RigidBody>()->drag = 1.0f;
  dragged.GetComponent<RigidBody>()->SetVelocity({0, 0, 10});
  Frames(60);  // one second: 50 fixed steps
  EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, -9.81f, 0.01f);
  // Velocity is updated before position, so the drop after n steps is g * dt² * n(n + 1) / 2. For
  // 50 steps of 0.02 s that is 9.81 * 0.0004 * 1275 = 5.003 m, the same as 0.5 * 9.81 * 1.02. The
  // exact continuous result, 4.905 m, would fail the 0.02 tolerance.
  EXPECT_NEAR(falling.transform.Position().y, 100 - 0.5f * 9.81f * 1.02f, 0.02f);
  // v / (1 + drag dt) each step.
  EXPECT_NEAR(dragged.GetComponent<RigidBody>()->Velocity().z, 10 / std::pow(1.02f, 50), 0.01f);
}

TEST_F(Physics, RollingThroughATriggerEntersOncePerPairOnBothSides) {
  StaticBox("Pitch", kGround, {0, -0.5f, 0}, {50, 1, 50});
  SceneObject& zone = StaticBox("Back", kOutTrigger, {0, 0.5f, 3}, {2, 1, 1}, true);
  zone.AddComponent<ContactRecorder>();
  // The second recorder is deliberate: the callback has to reach each recorder on an object, not
  // just the first one found. The ball gets its second one below, on top of the one from Ball().
  zone.AddComponent<ContactRecorder>();
  SceneObject& ball = Ball({0, 0.11f, 0}, true);
  ball.AddComponent<ContactRecorder>();
  ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 4});
  // The zone spans z = 2.5 to 3.5. Two seconds at 4 m/s would cover 8 m without losses, so the
  // ball has left the zone well before the checks.
  Frames(120);
  ASSERT_GT(ball.transform.Position().z, 4.0f) << "the ball should have rolled through";
  for (const SceneObject* o : {&ball, &zone}) {
    // GetComponent would give just one recorder, so the component list is walked to check both of
    // them.
    for (const auto& c : o->Components()) {
      auto* rec = dynamic_cast<ContactRecorder*>(c.get());
      if (!rec) continue;
      ASSERT_EQ(rec->triggers.size(), 1u) << o->Name();
      EXPECT_EQ(rec->triggers[0], o == &ball ? "OutTrigger/Back" : "Ball/Ball");
    }
  }
  // Rolling on the ground is one contact, not one per step; the trigger is no contact.
  const auto& contacts = ball.GetComponent<ContactRecorder>()->contacts;
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].tag, "Ground");

  // Coming back through is a new entry.
  ball.GetComponent<RigidBody>()->SetVelocity({0, 0, -4});
  Frames(120);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->triggers.size(), 2u);
  EXPECT_EQ(zone.GetComponent<ContactRecorder>()->triggers.size(), 2u);
}

// Both boxes' rays pass through the trigger zone around z = -3 and the glass at z = -5 before they
// reach anything solid, so a raycast that failed to skip either would report the wrong object.
TEST_F(Physics, CameraRayHitsTheNearerColliderSkippingTriggersAndIgnoredOnes) {
  SceneObject& camObject = scene().CreateObject("Main Camera");
  camObject.SetTag(zen::tags::MainCamera);
  camObject.transform.SetPosition({0, 1, -10});
  auto& cam = camObject.AddComponent<zen::Camera>();
  SceneObject& nearBox = StaticBox("Near", zen::tags::Untagged, {0, 1, 0}, {1, 1, 1});
  SceneObject& farBox = StaticBox("Far", zen::tags::Untagged, {0, 1, 5}, {4, 4, 1});
  StaticBox("Zone", kGoalTrigger, {0, 1, -3}, {3, 3, 1}, true);
  SceneObject& glass = StaticBox("Glass", zen::tags::Untagged, {0, 1, -5}, {3, 3, 0.1f});
  glass.GetComponent<Collider>()->ignoreRaycast = true;

  struct Case {
    const char* what;
    glm::vec3 aimAt;  // a world point on the expected collider's front face
    SceneObject* expected;
  };
  // The second ray runs from (0, 1, -10) to (1.2, 1.6, 4.5). Where it crosses the near box's front
  // at z = -0.5 it is at x = 1.2 * 9.5 / 14.5 = 0.79, outside the half width of 0.5, so it goes on
  // to the far box.
  for (const Case& c : {Case{"centre", {0, 1, -0.5f}, &nearBox},
                        Case{"past the near box", {1.2f, 1.6f, 4.5f}, &farBox}}) {
    SCOPED_TRACE(c.what);
    // The aim point goes to a pixel and back to a ray, so a mismatch between the two camera
    // conversions shows up as a hit away from the aim point.
    glm::vec3 pixel = cam.WorldToScreenPoint(c.aimAt);
    zen::Ray ray = cam.ScreenPointToRay({pixel.x, pixel.y, 0});
    zen::RaycastHit hit;
    ASSERT_TRUE(engine.Physics().Raycast(ray, 500, hit));
    EXPECT_EQ(hit.object, c.expected);
    EXPECT_EQ(hit.collider, c.expected->GetComponent<Collider>());
    EXPECT_NEAR(glm::length(hit.point - c.aimAt), 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, glm::length(c.aimAt - camObject.transform.Position()), 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
  zen::RaycastHit hit;
  // The near box's front is at z = -0.5 and the camera at z = -10, so a range of 9 ends half a
  // metre short of it.
  EXPECT_FALSE(engine.Physics().Raycast(cam.ScreenPointToRay({320, 480, 0}), 9.0f, hit))
      << "the near box is 9.5 away";
  EXPECT_FALSE(engine.Physics().Raycast(cam.ScreenPointToRay({0, 959, 0}), 500, hit));
}

// With a mass of 0.5 the velocity is twice the impulse after turning it into world axes. For a yaw
// of 180 degrees, (1, 1, 1) turns into (-1, 1, -1) and gives (-2, 2, -2).
TEST_F(Physics, ImpulsesInTheBodysOwnAxesChangeVelocityByImpulseOverMass) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 impulse;  // in the body's own axes
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}},
      {{0, 90, 0}, {0, 0, 2}, {4, 0, 0}},   // forward is world +x
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -2}},  // right is world -z
      {{0, 180, 0}, {1, 1, 1}, {-2, 2, -2}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 2}},  // pitched down: up is world +z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y);
    // The impulse is applied once before any frame has run and once after the body has been
    // through a frame. Both must give the same velocity at once and the same motion afterwards.
    for (bool inWorld : {false, true}) {
      SceneObject& o = scene().CreateObject("Body");
      o.transform.SetEulerAngles(c.euler);
      o.AddComponent<SphereCollider>();
      auto& rb = o.AddComponent<RigidBody>();
      rb.mass = 0.5f;
      rb.useGravity = false;
      if (inWorld) Frames(1);
      rb.AddRelativeImpulse(c.impulse);
      EXPECT_NEAR(glm::length(rb.Velocity() - c.velocity), 0.0f, 1e-4f);
      glm::vec3 start = o.transform.Position();
      Frames(60);
      // Sixty frames are one second, so without gravity the distance travelled equals the velocity
      // in numbers.
      EXPECT_NEAR(glm::length(o.transform.Position() - start - c.velocity), 0.0f, 1e-3f);
      scene().Destroy(&o);
    }
  }
}

// Velocity and impulse are both given while the template's root is being set up, before the
// spawned ball has been through a frame. They must add up: 5 m along z from the velocity and 1 m
// along x from the impulse, which holds for a default mass of 1.
TEST_F(Physics, VelocitySetBeforeTheBodyJoinsStillApplies) {
  auto ballTemplate = zen::MakeTemplate("Ball", [](SceneObject& root) {
    root.AddComponent<SphereCollider>().SetRadius(0.11f);
    auto& rb = root.AddComponent<RigidBody>();
    rb.useGravity = false;
    rb.SetVelocity({0, 0, 5});
    rb.AddImpulse({1, 0, 0});
  });
  zen::ObjectRef ball = scene().Spawn(*ballTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Frames(60);
  EXPECT_NEAR(ball->transform.Position().z, 5.0f, 1e-3f);
  EXPECT_NEAR(ball->transform.Position().x, 1.0f, 1e-3f);
}

TEST_F(Physics, MovingAnObjectPlacesItsBodyOrItsStaticCollider) {
  SceneObject& ball = Ball({0, 0, 0});
  auto& rb = *ball.GetComponent<RigidBody>();
  rb.SetVelocity({0, 0, 5});
  Frames(30);
  // Placing the object by its transform must move the body too, without resetting its motion.
  // After another half second at 5 m/s the ball is at z = 2.5, counted from the new place.
  ball.transform.SetPosition({10, 0, 0});  // a respawn
  Frames(30);
  EXPECT_NEAR(ball.transform.Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(ball.transform.Position().z, 2.5f, 0.02f) << "the velocity is kept";

  // A keeper that walks by transform is hit where it stands now.
  SceneObject& keeper = StaticBox("Keeper", kGoalkeeper, {-20, 0, 6}, {1, 2, 0.3f});
  // Lets the keeper's collider settle into the world at x = -20 first, so that the next line tests
  // moving an existing static collider and not merely creating one.
  Frames(1);
  keeper.transform.SetPosition({10, 0, 6});
  Frames(60);
  // Unhindered, the ball would go from z = 2.5 past 7.5 in this time. Staying below 6 shows that
  // it met the keeper at the new place.
  EXPECT_LT(ball.transform.Position().z, 6.0f);
  ASSERT_EQ(ball.GetComponent<ContactRecorder>()->contacts.size(), 1u);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->contacts[0].tag, "Goalkeeper");
}

// An arm: a capsule laid along its object's x by its own rotation, off the object's centre.
// The ball is stopped where the turned shape lies and flies on where the unturned one would.
TEST_F(Physics, AShapesOwnRotationAndCentrePlaceIt) {
  SceneObject& figure = scene().CreateObject("Figure");
  figure.SetTag(kGoalkeeper);
  figure.transform.SetPosition({0, 0, 5});
  figure.transform.SetEulerAngles({0, 90, 0});  // its own x is the world's -z
  auto& arm = figure.AddComponent<CapsuleCollider>();
  arm.SetRadius(0.05f);
  arm.SetHeight(1.0f);
  arm.center = {0.0f, 1.5f, 0.0f};
  arm.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));  // y onto -x
  // The shape's own rotation is applied first and the object's second: y goes to -x, and the yaw
  // of 90 degrees then takes -x to +z.
  EXPECT_NEAR(glm::dot(arm.WorldRotation() * glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
  // Along the world z at height 1.5 the arm lies across the ball's path from z = 4.5 to 5.5;
  // upright it would stand at z = 5 from y = 1 to 2, and a ball at x = 0.3 would hit neither.
  struct Case {
    glm::vec3 from;
    bool stopped;
  };
  // The second ball, at y = 1.9, would hit the arm if its own rotation were ignored. The third, at
  // x = 0.3, would hit it if the object's yaw were ignored, because the arm would then lie along
  // world x from -0.5 to 0.5.
  for (Case c :
       {Case{{0, 1.5f, 0}, true}, Case{{0, 1.9f, 0}, false}, Case{{0.3f, 1.5f, 0}, false}}) {
    SceneObject& ball = Ball(c.from);
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 20});
    Frames(30);
    EXPECT_EQ(ball.transform.Position().z < 4.5f, c.stopped) << c.from.x << ", " << c.from.y;
    EXPECT_EQ(ball.GetComponent<ContactRecorder>()->contacts.size(), c.stopped ? 1u : 0u);
    scene().Destroy(&ball);
    Frames(1);
  }
}

// The two boxes hang on child objects at x = 1 and x = -1, so the body lands level and each box
// rests with its centre at half its height, 0.25. The contact is heard on the child that owns the
// collider, while the attached body is the parent's.
TEST_F(Physics, ChildCollidersArePartsOfTheBodyAbove) {
  StaticBox("Pitch", kGround, {0, -0.5f, 0}, {50, 1, 50});
  SceneObject& body = scene().CreateObject("Body");
  body.transform.SetPosition({0, 3, 0});
  SceneObject& foot = scene().CreateObject("Foot", &body.transform);
  foot.transform.SetLocalPosition({1, 0, 0});
  foot.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  foot.AddComponent<ContactRecorder>();
  SceneObject& other = scene().CreateObject("Other", &body.transform);
  other.transform.SetLocalPosition({-1, 0, 0});
  other.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  body.AddComponent<RigidBody>();
  Frames(180);
  EXPECT_NEAR(foot.transform.Position().y, 0.25f, 0.03f);
  EXPECT_NEAR(foot.transform.Position().x, 1.0f, 0.05f);
  ASSERT_EQ(foot.GetComponent<ContactRecorder>()->contacts.size(), 1u);
  EXPECT_EQ(foot.GetComponent<ContactRecorder>()->contacts[0].tag, "Ground");
  EXPECT_EQ(foot.GetComponent<Collider>()->AttachedRigidBody(), body.GetComponent<RigidBody>());
  zen::RaycastHit hit;
  // Shot straight down at x = 1, the ray must find the foot where the fall has carried it, with
  // its top face at y = 0.5. The hit names the child object, not the body above it.
  ASSERT_TRUE(engine.Physics().Raycast({{1, 5, 0}, {0, -1, 0}}, 10, hit));
  EXPECT_EQ(hit.object, &foot);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.03f);
}

TEST_F(Physics, RemovedOrInactiveCollidersLeaveTheWorld) {
  SceneObject& wall = StaticBox("Wall", zen::tags::Untagged, {0, 0, 5}, {3, 3, 0.2f});
  zen::Ray ray{{0, 0, 0}, {0, 0, 1}};
  zen::RaycastHit hit;
  ASSERT_TRUE(engine.Physics().Raycast(ray, 100, hit));
  scene().Destroy(&wall);
  // Destroy only marks the object; its collider stays in the world until a frame has run.
  EXPECT_TRUE(engine.Physics().Raycast(ray, 100, hit)) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(engine.Physics().Raycast(ray, 100, hit));
  EXPECT_EQ(engine.Physics().ColliderCount(), 0);

  // Switched off on its own, through its parent, or as a component: the ball flies on.
  SceneObject& parent = scene().CreateObject("Stand");
  SceneObject& barrier = StaticBox("Barrier", kTribunes, {0, 0, 5}, {3, 3, 0.2f});
  barrier.transform.SetParent(&parent.transform);
  // The functions capture nothing, which lets them convert to plain function pointers. What they
  // work on is passed in, and `on` undoes exactly what `off` did, so the barrier is whole again
  // for the next case.
  struct Case {
    const char* what;
    void (*off)(SceneObject& parent, SceneObject& barrier);
    void (*on)(SceneObject& parent, SceneObject& barrier);
  };
  const Case cases[] = {
      {"object", [](SceneObject&, SceneObject& b) { b.SetActive(false); },
       [](SceneObject&, SceneObject& b) { b.SetActive(true); }},
      {"parent", [](SceneObject& p, SceneObject&) { p.SetActive(false); },
       [](SceneObject& p, SceneObject&) { p.SetActive(true); }},
      {"component",
       [](SceneObject&, SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
       [](SceneObject&, SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.off(parent, barrier);
    SceneObject& ball = Ball({0, 0, 0});
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 20});
    Frames(30);
    // With the barrier off, half a second at 20 m/s takes the ball to about z = 10, well past the
    // barrier at 5.
    EXPECT_GT(ball.transform.Position().z, 6.0f);
    EXPECT_TRUE(ball.GetComponent<ContactRecorder>()->contacts.empty());
    c.on(parent, barrier);
    // The ball keeps its velocity when it is put back, so the same flight is repeated, this time
    // against the restored barrier.
    ball.transform.SetPosition({0, 0, 0});
    Frames(30);
    EXPECT_LT(ball.transform.Position().z, 5.0f);
    ASSERT_EQ(ball.GetComponent<ContactRecorder>()->contacts.size(), 1u);
    EXPECT_EQ(ball.GetComponent<ContactRecorder>()->contacts[0].tag, "Tribunes");
    scene().Destroy(&ball);
    Frames(1);
  }
}

TEST_F(Physics, ShapeChangesAtRunTimeTakeEffect) {
  struct Case {
    const char* what;
    void (*change)(SceneObject& ball);
    // The ray comes in along -x towards the origin, so the x of the hit point is this distance
    // itself.
    float surface;  // distance of the hit from the ball's centre
  };
  const Case cases[] = {
      {"unchanged", [](SceneObject&) {}, 0.11f},
      {"radius divided by 3",
       [](SceneObject& b) {
         auto* s = b.GetComponent<SphereCollider>();
         s->SetRadius(s->Radius() / 3);
       },
       0.11f / 3},
      {"sphere off, capsule on",
       [](SceneObject& b) {
         b.GetComponent<SphereCollider>()->SetEnabled(false);
         b.GetComponent<CapsuleCollider>()->SetEnabled(true);
       },
       0.2f},
      {"object scaled", [](SceneObject& b) { b.transform.SetLocalScale(glm::vec3(2.0f)); }, 0.22f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& ball = Ball({0, 0, 0});
    auto& capsule = ball.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.2f);
    capsule.SetHeight(0.8f);
    capsule.SetDirection(CapsuleCollider::Axis::Z);
    // Left on, the capsule would hide the sphere from the ray: its radius of 0.2 is larger than
    // the sphere's 0.11. It lies along z, so the ray along x meets its side.
    capsule.SetEnabled(false);
    // Puts the original shapes into the world first, so that the change has to update a live body
    // and is not simply picked up when the body is created.
    Frames(1);
    c.change(ball);
    Frames(1);
    zen::RaycastHit hit;
    ASSERT_TRUE(engine.Physics().Raycast({{5, 0, 0}, {-1, 0, 0}}, 10, hit));
    EXPECT_EQ(hit.object, &ball);
    EXPECT_NEAR(hit.point.x, c.surface, 5e-3f);  // rays meet curved shapes within millimetres
    scene().Destroy(&ball);
    Frames(1);
  }
}

// Acts on the ball from the wall's side, which hears of the contact first.
class WallReaction : public zen::Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    if (action) action(*c.other);
  }
  void (*action)(SceneObject& ball) = nullptr;
};

// Counts the contacts its object hears into a counter that outlives the object.
class HeardCounter : public zen::Component {
 public:
  void OnCollisionEnter(const Collision& c) override {
    ++*count;
    if (c.other) lastName = c.other->Name();
  }
  // Must be set before the first contact and must point to a counter that lives at least as long
  // as the object.
  int* count = nullptr;
  std::string lastName;
};

// The wall is told first and its action may change the ball before the ball's turn comes. A ball
// that was deactivated or lost its collider hears nothing, while one that is merely marked for
// destruction still hears the contact.
TEST_F(Physics, HandlersMayRemoveOrSwitchOffTheOtherSide) {
  struct Case {
    const char* what;
    void (*action)(SceneObject& ball);
    int ballHears;
  };
  const Case cases[] = {
      {"nothing", nullptr, 1},
      {"removes the ball: it still exists this frame",
       [](SceneObject& b) { Scene::Active().Destroy(&b); }, 1},
      {"deactivates the ball", [](SceneObject& b) { b.SetActive(false); }, 0},
      {"switches the ball's collider off",
       [](SceneObject& b) { b.GetComponent<Collider>()->SetEnabled(false); }, 0},
      {"stops the ball", [](SceneObject& b) { b.GetComponent<RigidBody>()->SetVelocity({}); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& wall = StaticBox("Wall", kFootballUnit, {0, 0, 3}, {2, 2, 0.3f});
    int wallHeard = 0, ballHeard = 0;
    wall.AddComponent<HeardCounter>().count = &wallHeard;
    wall.AddComponent<WallReaction>().action = c.action;
    SceneObject& ball = Ball({0, 0, 0});
    ball.AddComponent<HeardCounter>().count = &ballHeard;
    // The removal case destroys the ball during the loop, after which the plain reference must not
    // be used. The handle tests false once the object is gone.
    zen::ObjectRef handle = ball.Handle();
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 20});
    // Stops in the frame in which the wall hears the contact, so the ball's count reflects the
    // same round of callbacks.
    for (int i = 0; i < 30 && wallHeard == 0; ++i) Frames(1);
    EXPECT_EQ(wallHeard, 1);
    EXPECT_EQ(ballHeard, c.ballHears);
    scene().Destroy(&wall);
    if (handle) scene().Destroy(handle.Get());
    // Lets the destroyed objects really go while the two local counters they point to still exist.
    Frames(1);
  }
}

TEST_F(Physics, SleepingBodyWakesWhenPushed) {
  StaticBox("Pitch", kGround, {0, -0.5f, 0}, {50, 1, 50});
  SceneObject& ball = Ball({0, 0.11f, 0}, true);
  auto& rb = *ball.GetComponent<RigidBody>();
  Frames(10);
  rb.Sleep();
  EXPECT_TRUE(rb.IsSleeping());
  Frames(10);
  EXPECT_TRUE(rb.IsSleeping());
  // An impulse equal to the mass gives 1 m/s. It must wake the body at once, before any frame
  // runs, and half a second of rolling then covers up to 0.5 m, of which 0.3 is asked for.
  rb.AddRelativeImpulse({0, 0, 0.43f});
  EXPECT_FALSE(rb.IsSleeping());
  Frames(30);
  EXPECT_GT(ball.transform.Position().z, 0.3f);
}

TEST_F(Physics, KinematicBodyFollowsItsTransformAndPushes) {
  SceneObject& ball = Ball({0, 0, 2});
  SceneObject& paddle = scene().CreateObject("Paddle");
  paddle.SetTag(kFootballUnit);
  paddle.AddComponent<BoxCollider>().SetSize({2, 2, 0.2f});
  auto& rb = paddle.AddComponent<RigidBody>();
  rb.isKinematic = true;
  for (int i = 0; i < 60; ++i) {
    paddle.transform.SetPosition({0, 0, i * 0.05f});  // 3 m/s by transform
    Frames(1);
  }
  // The last placement is 59 * 0.05 = 2.95. The paddle's front is then at z = 3.05, so a ball that
  // had not been pushed from z = 2 would be behind it.
  EXPECT_NEAR(paddle.transform.Position().z, 2.95f, 1e-5f) << "the transform leads";
  EXPECT_GT(ball.transform.Position().z, 3.0f) << "the ball was pushed";
  EXPECT_GT(ball.GetComponent<RigidBody>()->Velocity().z, 2.0f);
  ASSERT_GE(ball.GetComponent<ContactRecorder>()->contacts.size(), 1u);
  EXPECT_EQ(ball.GetComponent<ContactRecorder>()->contacts[0].tag, "FootballUnit");
}

TEST_F(Physics, TriggerUnderABodyMovesWithItAndNeverPushes) {
  SceneObject& wall = StaticBox("Wall", kTribunes, {0, 0, 3}, {4, 4, 0.5f});
  wall.AddComponent<ContactRecorder>();
  SceneObject& ball = Ball({0, 0, 0});
  SceneObject& halo = scene().CreateObject("Halo", &ball.transform);
  halo.AddComponent<SphereCollider>().SetRadius(1.0f);
  halo.GetComponent<SphereCollider>()->isTrigger = true;
  halo.AddComponent<ContactRecorder>();
  ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
  // The wall's near face is at z = 2.75. From z = 2 the halo reaches to 3.0 and overlaps it, while
  // the ball reaches only to 2.11.
  Frames(24);  // 2 m: the halo reaches into the wall, the ball does not
  EXPECT_NEAR(ball.transform.Position().z, 2.0f, 0.02f) << "the halo does not push";
  EXPECT_EQ(halo.GetComponent<Collider>()->AttachedRigidBody(), ball.GetComponent<RigidBody>());
  // The whole list is compared, so it also shows that the halo does not report the ball it
  // surrounds: both belong to the same body.
  EXPECT_EQ(halo.GetComponent<ContactRecorder>()->triggers,
            std::vector<std::string>{"Tribunes/Wall"});
  EXPECT_EQ(wall.GetComponent<ContactRecorder>()->triggers,
            std::vector<std::string>{"Untagged/Halo"});
  EXPECT_TRUE(ball.GetComponent<ContactRecorder>()->contacts.empty());
  EXPECT_TRUE(ball.GetComponent<ContactRecorder>()->triggers.empty())
      << "the halo is another object";
}

}  // namespace
