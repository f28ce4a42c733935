#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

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
class Recorder : public zen::Component {
 public:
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
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(other.Object().Tag() + "/" + other.Object().Name());
  }
  struct Contact {
    std::string tag, name;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f}, normal{0.0f}, relativeVelocity{0.0f};
  };
  std::vector<Contact> contacts;
  std::vector<std::string> triggers;
};

class Physics : public ::testing::Test {
 protected:
  void SetUp() override { zen::Log::SetEcho(false); }
  void TearDown() override { zen::Log::SetEcho(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  Scene& scene() { return Scene::Active(); }

  // A free ball of the game's size, without gravity unless asked.
  SceneObject& Ball(const glm::vec3& at, bool gravity = false, bool ccd = true) {
    SceneObject& o = scene().CreateObject("Ball");
    o.SetTag("Ball");
    o.transform.SetPosition(at);
    o.AddComponent<SphereCollider>().SetRadius(0.11f);
    auto& rb = o.AddComponent<RigidBody>();
    rb.mass = 0.43f;
    rb.useGravity = gravity;
    rb.continuousCollision = ccd;
    o.AddComponent<Recorder>();
    return o;
  }

  SceneObject& StaticBox(const std::string& name, const std::string& tag, const glm::vec3& at,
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

TEST_F(Physics, FastBallDoesNotPassThroughThinPostOrNet) {
  struct Case {
    const char* what;
    bool post;
  };
  for (Case c : {Case{"post", true}, Case{"net", false}}) {
    SCOPED_TRACE(c.what);
    Engine::Get().Scenes().Active().RemoveAll();
    SceneObject* target;
    if (c.post) {
      target = &scene().CreateObject("LeftPost");
      target->SetTag("GatePost");
      target->transform.SetPosition({0, 0, 5});
      auto& cap = target->AddComponent<CapsuleCollider>();
      cap.SetRadius(0.06f);
      cap.SetHeight(2.44f);
    } else {
      target = &StaticBox("Net", "GateNet", {0, 0, 5}, {7.32f, 2.44f, 0.02f});
    }
    SceneObject& ball = Ball({0, 0, 0});
    ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 80});
    Frames(30);
    auto& rec = *ball.GetComponent<Recorder>();
    EXPECT_LT(ball.transform.Position().z, 5.0f) << "the ball went through";
    ASSERT_EQ(rec.contacts.size(), 1u);
    EXPECT_EQ(rec.contacts[0].tag, target->Tag());
    EXPECT_EQ(rec.contacts[0].collider, target->GetComponent<Collider>());
    // Normal from the target towards the ball; the ball came in at 80.
    EXPECT_LT(rec.contacts[0].normal.z, -0.9f);
    EXPECT_NEAR(rec.contacts[0].relativeVelocity.z, -80.0f, 1.0f);
    EXPECT_NEAR(rec.contacts[0].point.z, 5.0f - (c.post ? 0.06f : 0.01f), 0.06f);
  }
}

}  // namespace
