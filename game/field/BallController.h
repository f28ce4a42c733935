#pragma once
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/field/SwipeKick.h"

namespace zen {
class RigidBody;
struct PointerEvent;
}  // namespace zen

namespace zentoro {

// The ball of one shot. It turns one swipe on the ball into one kick (forward speed from the
// swipe's duration, lift from its length, sideways speed from its bow, and a fading curve
// from how far the finger comes back from the bow), then watches the ball's contacts and
// reports the shot's outcome to the match controller.
class BallController : public zen::Component {
 public:
  // Turns a swipe measure into a value: value = clamp(measure x capacity, min, max).
  using BallParameters = SwipeKick::Range;

  BallParameters forwardKick;
  BallParameters sideKick;
  BallParameters upKick;
  BallParameters windRes;
  float timeOut = 0.5f;
  float trailDelay = 0.1f;
  float maxVelocityMagnitude = 40.0f;
  zen::TemplateRef smokeTrail;
  zen::TemplateRef betTrail;
  bool bCanKick = true;
  float maxBounceVolume = 1.0f;
  float maxVelocityMagnitudeOnGround = 5.0f;
  glm::vec3 clickPos{0.0f};
  glm::vec3 lastHitPoint{0.0f};
  glm::vec3 middlePoint{0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool bClicked = false;
  bool bKicked = false;
  bool bGoal = false;
  bool bMissed = false;
  bool bGoalSound = false;
  bool bNetTouched = false;
  float clickTime = 0.0f;
  float windResistance = 0.0f;
  float widthScale = 1.0f;
  float heightScale = 1.0f;
  std::string windResistanceSide;
  zen::ObjectRef smokeTrailInst;
  zen::ObjectRef betTrailInst;
  zen::RigidBody* m_Rbdoy = nullptr;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const zen::Collision& collision) override;
  void OnTriggerEnter(zen::Collider& other) override;

  void ResetToDefault();
  // The swipe followed so far, as the kick would take it now.
  SwipeKick::Swipe RecordedSwipe() const;
  bool Kicked() const { return bKicked; }
  void Kick();
  void SpawnTrail();
  void TimeOut();
  zen::Sequence CheckIfBallIsStopped();
  void DestroyBall();

  // The steps of the per-frame work, also usable on their own.
  void LimitSpeed();
  void CurvePush(float dt);
  void TrackBow(const glm::vec3& pointer);
  // The press, bow tracking, press time-out and release for one pointer event.
  void FollowPointer(const zen::PointerEvent& event, double now);
  // The curve's loss on a ground contact during a physics step of `dt` seconds.
  void GroundCurveLoss(float dt);

  static float Clamp(float v, float lo, float hi) { return SwipeKick::Clamp(v, lo, hi); }

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "BallController"; }

 private:
  void RemoveTrails();
  void SetRotatorEnabled(bool enabled);
  void ComputeScales();
};

}  // namespace zentoro
