#include "content/match/BallTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/field/BallController.h"
#include "game/field/RandomRotator.h"

namespace zentoro {

// Ball tuning. Kick values are impulses (N s): the ball's speed change is value / 0.43 kg.
// Lengths are reference pixels of a 640 x 960 screen; the curve is per raw device pixel.
//
// | value                    | setting             | what it means for the player |
// |--------------------------|---------------------|-------------------------------------------------------|
// | mass                     | 0.43 kg             | a size-5 match ball. | | drag | see kDrag | a
// hard shot loses about a quarter of its pace by the  | |                          | | goal, so
// long shots dip.                              | | restitution (with grass) | 0.8 x 0.75 = 0.6    |
// a dropped ball bounces back to about a third of its   | |                          | | height,
// like on real turf.                            | | rolling friction         | 0.1 | a rolling ball
// stops within a few seconds.            | | forwardKick.capacity     | 2.15 (5 m/s x s)    | a 0.2
// s swipe kicks at 25 m/s; quicker is harder.     | | forwardKick.min / max    | 7.74 / 13.76 |
// every kick flies at 18 to 32 m/s: a lazy swipe still  | |                          | | reaches
// the goal, a frantic one is not a rocket.      | | upKick.capacity          | 0.0105 per px | each
// 100 px of swipe adds about 2.4 m/s of lift.      | | upKick.min / max         | 1.3 / 5.2 | 3 to
// 12 m/s upward: from a skimmer to a high lob.     | | sideKick.capacity        | 0.0043 per px |
// each 100 px the finger bows (or ends) sideways starts | |                          | | the ball 1
// m/s that way.                              | | sideKick.min / max       | -1.72 / 1.72        |
// at most 4 m/s sideways: enough to find a corner.      | | windRes.capacity         | 0.05 per px
// | coming back 100 px from the bow curls the ball about  | |                          | | 2.5 m
// over a one-second flight.                       | | windRes.min / max        | -6 / 6 | a full
// bow is the most curl there is (about 3 m).     | | timeOut                  | 0.5 s | a press
// held longer is not a kick.                    |
namespace {
constexpr float kDrag = 0.3f;
}

void BallTemplate::Tune(BallController& ball) {
  ball.forwardKick = {7.74f, 13.76f, 2.15f};
  ball.upKick = {1.3f, 5.2f, 0.0105f};
  ball.sideKick = {-1.72f, 1.72f, 0.0043f};
  ball.windRes = {-6.0f, 6.0f, 0.05f};
  ball.timeOut = 0.5f;
}

zen::TemplateRef BallTemplate::Make() {
  static const zen::TemplateRef trailSmoke =
      zen::MakeTemplate("SmokeTrail", [](zen::SceneObject&) {});
  static const zen::TemplateRef trailBet = zen::MakeTemplate("BetTrail", [](zen::SceneObject&) {});
  return zen::MakeTemplate("Ball", [](zen::SceneObject& root) {
    zen::Scene& scene = *root.GetScene();
    root.SetTag("Ball");
    auto& body = root.AddComponent<zen::RigidBody>();
    body.mass = kMass;
    body.drag = kDrag;
    body.angularDrag = 0.5f;
    body.continuousCollision = true;
    auto& sphere = root.AddComponent<zen::SphereCollider>();
    sphere.SetRadius(kRadius);
    sphere.restitution = 0.8f;
    sphere.friction = 0.5f;
    // The egg-shaped ball's body; off unless that ball is in use.
    auto& egg = root.AddComponent<zen::CapsuleCollider>();
    egg.SetRadius(kRadius);
    egg.SetHeight(0.33f);
    egg.SetDirection(zen::CapsuleCollider::Axis::Z);
    egg.restitution = 0.8f;
    egg.SetEnabled(false);

    // Child 0 is hidden at the kick: the marker under a ball that waits for its swipe. The
    // look must stay visible in flight, so it is child 1, tumbled by its rotator.
    zen::SceneObject& marker = scene.CreateObject("KickMarker", &root.transform);
    scene.CreateObject("MarkerRing", &marker.transform);
    zen::SceneObject& pivot = scene.CreateObject("BallLook", &root.transform);
    pivot.AddComponent<RandomRotator>();
    scene.CreateObject("BallMesh", &pivot.transform);

    auto& ballController = root.AddComponent<BallController>();
    Tune(ballController);
    ballController.smokeTrail = trailSmoke;
    ballController.betTrail = trailBet;
  });
}

}  // namespace zentoro
