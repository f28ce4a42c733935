#include "content/match/BallTemplate.h"

#include "content/looks/BallLook.h"
#include "content/looks/TrailLook.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/RandomRotator.h"
#include "game/field/BallController.h"
#include "game/field/BallVariator.h"

namespace zentoro {

// clang-format off
// Ball tuning. Kick values are impulses (N s): the speed change is the value / 0.43 kg. Swipe
// lengths are reference pixels (640 x 960); the curve is per raw device pixel.
//
// | value            | setting        | what it means for the player                            |
// |------------------|----------------|---------------------------------------------------------|
// | mass             | 0.43 kg        | a size-5 match ball.                                    |
// | drag             | 0.3 per s      | a 25 m/s shot arrives from 22 m at about 18 m/s: long    |
// |                  |                | shots slow and dip, as with real air drag (Cd ~0.25).   |
// | restitution      | 0.65, turf .55 | contacts average the two: a bounce on the pitch keeps   |
// |                  |                | 0.6 of the vertical speed, about a third of the height. |
// | angularDrag      | 0.5            | with the drag, a rolling ball runs out and counts as    |
// |                  |                | stopped after a few seconds.                            |
// | forwardKick      | 2.15 N s s     | pace is 5 m/s divided by the swipe's seconds: a 0.2 s   |
// |                  |                | swipe kicks at 25 m/s, a quicker one harder.            |
// |                  | 7.74 .. 13.76  | every kick flies at 18 to 32 m/s: a lazy swipe still    |
// |                  |                | reaches the goal, a frantic one is no rocket.           |
// | upKick           | 0.0105 per px  | each 100 px of swipe adds 2.4 m/s of lift: 300 px clears |
// |                  |                | the wall at 9.15 m and drops under the bar from 22 m.   |
// |                  | 1.3 .. 5.2     | 3 to 12 m/s upward, from a skimmer to a lob.            |
// | sideKick         | 0.01 per px    | each 100 px the finger bows (or ends) to a side starts   |
// |                  |                | the ball 2.3 m/s that way: 150 px finds a corner at 20 m.|
// |                  | -1.72 .. 1.72  | at most 4 m/s sideways: enough to find a corner.        |
// | windRes          | 0.05 per px    | coming back 100 px from the bow curls the ball about     |
// |                  |                | 2 m; a full bow of 150 px about 2.6 m over 22 m.        |
// |                  | -6 .. 6        | the most curl there is (about 3 m).                     |
// | timeOut          | 0.5 s          | a press held longer is not a kick.                      |
// clang-format on
namespace {
constexpr float kDrag = 0.3f;
}

void BallTemplate::Tune(BallController& ball) {
  ball.forwardKick = {7.74f, 13.76f, 2.15f};
  ball.upKick = {1.3f, 5.2f, 0.0105f};
  ball.sideKick = {-1.72f, 1.72f, 0.01f};
  ball.windRes = {-6.0f, 6.0f, 0.05f};
  ball.timeOut = 0.5f;
}

zen::TemplateRef BallTemplate::Make() {
  static const zen::TemplateRef trailSmoke =
      zen::MakeTemplate("SmokeTrail", [](zen::SceneObject& root) { TrailLook::Smoke(root); });
  static const zen::TemplateRef trailBet =
      zen::MakeTemplate("BetTrail", [](zen::SceneObject& root) { TrailLook::Sparks(root); });
  return zen::MakeTemplate("Ball", [](zen::SceneObject& root) {
    zen::Scene& scene = *root.GetScene();
    root.SetTag(tags::Ball);
    auto& body = root.AddComponent<zen::RigidBody>();
    body.mass = kMass;
    body.drag = kDrag;
    body.angularDrag = 0.5f;
    body.continuousCollision = true;
    auto& sphere = root.AddComponent<zen::SphereCollider>();
    sphere.SetRadius(kRadius);
    sphere.restitution = 0.65f;
    sphere.friction = 0.5f;
    // The egg-shaped ball's body; off unless that ball is in use.
    auto& egg = root.AddComponent<zen::CapsuleCollider>();
    egg.SetRadius(kRadius);
    egg.SetHeight(0.33f);
    egg.SetDirection(zen::CapsuleCollider::Axis::Z);
    egg.restitution = 0.65f;
    egg.SetEnabled(false);

    // Child 0 is hidden at the kick: the marker under a ball that waits for its swipe. Its
    // origin is a quarter metre up and its first child, the ring, lies on the grass (the egg
    // ball's ring sits a little lower, flush with it). The look must stay visible in flight,
    // so it is child 1, tumbled by its rotator.
    zen::SceneObject& marker = scene.CreateObject("KickMarker", &root.transform);
    marker.transform.SetLocalPosition({0.0f, 0.25f, 0.0f});
    zen::SceneObject& ring = scene.CreateObject("MarkerRing", &marker.transform);
    BallLook::DressMarker(ring);
    ring.transform.SetLocalPosition({0.0f, -kRadius + 0.012f - 0.25f, 0.0f});
    zen::SceneObject& pivot = scene.CreateObject("BallLook", &root.transform);
    pivot.AddComponent<RandomRotator>();
    zen::SceneObject& mesh = scene.CreateObject("BallMesh", &pivot.transform);
    BallLook::Dress(mesh);
    // The equipped ball's look, and the shape of the three odd ones.
    auto& variator = root.AddComponent<BallVariator>();
    variator.m_VariatorType = VariatorType::Game;
    variator.m_BallMeshes = BallLook::Meshes();
    variator.m_Materials = BallLook::Materials();
    variator.m_MeshFilter = mesh.GetRef<zen::MeshFilter>();
    variator.m_MeshRenderer = mesh.GetRef<zen::MeshRenderer>();

    auto& ballController = root.AddComponent<BallController>();
    Tune(ballController);
    ballController.smokeTrail = trailSmoke;
    ballController.betTrail = trailBet;
  });
}

}  // namespace zentoro
