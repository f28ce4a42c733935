/*
 * Runs one ball from swipe to outcome. Update feeds pointer events to FollowPointer, which records
 * the press, the bow and the release, and an upward release calls Kick. Kick hands the recorded
 * swipe to SwipeKick, applies the impulse and tells GameLogic, which from then on times the shot.
 * After that bKicked opens the collision and trigger handlers, while CurvePush spends the
 * remaining curl frame by frame. Goals, misses and bonuses go to GameLogic through its static
 * instance. GameLogic calls ResetToDefault on a new ball as soon as it is spawned.
 */
#include "game/field/BallController.h"

#include <cmath>
#include <span>

#include "engine/core/Current.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/RandomRotator.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameLogic.h"
#include "game/match/GameProps.h"

namespace zentoro {

namespace {

float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

void PlayBallSlot(SoundProperties* SoundController::*slot) {
  SoundController* bank = SoundController::instance;
  if (bank && bank->*slot) (bank->*slot)->PlayThis();
}

// A slot's volume range scaled by how hard the ball hit.
glm::vec2 ScaledVolume(SoundProperties* slot, float factor) {
  return slot ? slot->m_Volume * factor : glm::vec2(0.0f);
}

bool Gone(const zen::SceneObject& object) {
  return object.IsRemoved() || object.IsPendingRemoval();
}

}  // namespace

// Methods this class starts by name are listed under the exact strings given to Invoke,
// CancelInvoke and StartSequence; renaming one means changing both places.
std::span<const zen::Component::NamedMethod> BallController::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<BallController, &BallController::SpawnTrail>("SpawnTrail"),
      zen::Method<BallController, &BallController::TimeOut>("TimeOut"),
      zen::SequenceMethod<BallController, &BallController::CheckIfBallIsStopped>(
          "CheckIfBallIsStopped"),
  };
  return table;
}

// Maps device pixels to a 640 x 960 reference, so that the lift and the sideways start of a kick
// do not depend on the resolution: on a screen 1280 pixels wide widthScale is 0.5, and 200 pixels
// count as 100.
void BallController::ComputeScales() {
  widthScale = 640.0f / static_cast<float>(zen::Screen::Width());
  heightScale = 960.0f / static_cast<float>(zen::Screen::Height());
}

void BallController::Start() {
  startRot = GetTransform().Rotation();
  ComputeScales();
  m_Rbdoy = Object().GetComponent<zen::RigidBody>();
}

// GameLogic calls this right after spawning the ball; the body is fetched here too, so it makes no
// difference whether Start has run yet.
void BallController::ResetToDefault() {
  clickPos = lastHitPoint = middlePoint = glm::vec3(0.0f);
  startRot = GetTransform().Rotation();
  SetRotatorEnabled(false);
  clickTime = 0.0f;
  windResistance = 0.0f;
  bGoalSound = bNetTouched = bClicked = bKicked = bGoal = bMissed = false;
  ComputeScales();
  if (smokeTrailInst) zen::Scene::Active().Destroy(smokeTrailInst.Get());
  smokeTrailInst.Reset();
  bCanKick = true;
  if (!m_Rbdoy) m_Rbdoy = Object().GetComponent<zen::RigidBody>();
}

void BallController::SetRotatorEnabled(bool enabled) {
  if (RandomRotator::m_Instance) RandomRotator::m_Instance->m_RotationIsEnabled = enabled;
}

// ---------------------------------------------------------------------------------------
// Per-frame step

void BallController::LimitSpeed() {
  if (!m_Rbdoy) return;
  const glm::vec3 v = m_Rbdoy->Velocity();
  const float speed = glm::length(v);
  if (speed > maxVelocityMagnitude) m_Rbdoy->SetVelocity(v * (2.0f * maxVelocityMagnitude / speed));
}

// middlePoint keeps the furthest point of the bow, in steps of more than 10 pixels. The first such
// step fixes the side until the next press, and the side is named for the curl, opposite to the
// bow: pressed at x 300, a pointer at 285 sets "Right" with the middle at 285, 280 is ignored, 270
// is taken, and the way back to 330 changes nothing.
void BallController::TrackBow(const glm::vec3& pointer) {
  const float x = pointer.x;
  const float m = middlePoint.x;
  if (windResistanceSide == "Right") {
    if (x < m - 10.0f) middlePoint = pointer;
  } else if (windResistanceSide == "Left") {
    if (x > m + 10.0f) middlePoint = pointer;
  } else if (x < m - 10.0f) {
    windResistanceSide = "Right";
    middlePoint = pointer;
  } else if (x > m + 10.0f) {
    windResistanceSide = "Left";
    middlePoint = pointer;
  }
}

// The push uses the curl before it fades. The curl loses 10 per second towards zero from either
// side, so a curl of 5 lasts about half a second, and the last 0.1 is cut to 0 so that the steps
// do not swing around zero.
void BallController::CurvePush(float dt) {
  if (!bKicked || std::fabs(windResistance) <= 0.1f) return;
  if (m_Rbdoy) m_Rbdoy->AddRelativeImpulse(glm::vec3(windResistance * dt, 0.0f, 0.0f));
  windResistance -= 10.0f * dt * Sign(windResistance);
  if (std::fabs(windResistance) <= 0.1f) windResistance = 0.0f;
}

void BallController::Update() {
  GameLogic* logic = GameLogic::instance;
  if (!logic || !logic->bCanPlay) return;
  LimitSpeed();
  if (GameProps::m_GameOver || GameProps::m_IsPaused) return;

  // The swipe steps run once for each pointer event of the frame, in order, at the event's
  // own position: a quick flick presses, moves and releases within one frame, and its press
  // must be tested where it went down. A frame without events runs them once where the
  // pointer rests (only the press time-out can change then).
  const double now = zen::Time::Now();
  const std::span<const zen::PointerEvent> events = zen::Input::PointerEvents();
  if (events.empty()) {
    if (bCanKick)
      FollowPointer({zen::PointerEvent::Kind::Move, glm::vec2(zen::Input::MousePosition())}, now);
  } else {
    for (const zen::PointerEvent& event : events) {
      if (!bCanKick) break;  // kicked by an earlier event of this frame
      FollowPointer(event, now);
    }
  }
  CurvePush(zen::Time::DeltaTime());
}

void BallController::FollowPointer(const zen::PointerEvent& event, double now) {
  using Kind = zen::PointerEvent::Kind;
  const glm::vec3 pointer(event.position, 0.0f);
  // What the pointer is on matters only as a press starts and while a swipe is followed; the
  // ray costs a whole physics update, so it is not cast on every idle frame.
  if (event.kind == Kind::Down || bClicked) {
    zen::Camera* camera = zen::Camera::Main();
    zen::RaycastHit hit;
    if (camera && zen::Current<zen::PhysicsWorld>::Get().Raycast(camera->ScreenPointToRay(pointer),
                                                                 500.0f, hit)) {
      const bool onBall = hit.collider && (&hit.collider->Object() == &Object() ||
                                           hit.collider->GetTransform().IsChildOf(GetTransform()));
      // A press that a button or list took is not a swipe.
      if (event.kind == Kind::Down && onBall && !event.takenByUi) {
        bClicked = true;
        clickPos = pointer;
        clickTime = static_cast<float>(now);
        middlePoint = pointer;
        windResistanceSide.clear();
      }
      // Pointer positions whose ray hits nothing are left out of the bow.
      if (bClicked) TrackBow(pointer);
    }
  }
  // Tested before the release, so a slow swipe never kicks: pressed at 10.0 s with a timeOut of
  // 0.5, a release at 10.6 s finds bClicked already cleared.
  if (bClicked && now - clickTime > timeOut) bClicked = false;
  if (event.kind == Kind::Up && bClicked) {
    lastHitPoint = pointer;
    // Only a release above the press point kicks; a level or downward swipe is dropped and the
    // ball can be pressed again.
    if (lastHitPoint.y > clickPos.y) Kick();
    bClicked = false;
  }
}

// ---------------------------------------------------------------------------------------
// The kick

SwipeKick::Swipe BallController::RecordedSwipe() const {
  SwipeKick::Swipe swipe;
  swipe.press = glm::vec2(clickPos);
  swipe.bow = glm::vec2(middlePoint);
  swipe.bowed = !windResistanceSide.empty();
  swipe.release = glm::vec2(lastHitPoint);
  swipe.seconds = static_cast<float>(zen::Time::Now()) - clickTime;
  return swipe;
}

void BallController::Kick() {
  GameLogic* logic = GameLogic::instance;
  // Set before BallKicked, because GameLogic destroys the shot's ball through this reference.
  if (logic) logic->m_LatestShotBC = RefTo(this);
  if (GetTransform().ChildCount() > 0) GetTransform().GetChild(0)->Object().SetActive(false);
  PlayBallSlot(&SoundController::m_KickSound);
  PlayBallSlot(&SoundController::m_BallKick);
  // The impulse below is in the ball's own axes, so the ball first gets back the rotation it was
  // placed with; otherwise an earlier roll would turn the shot.
  GetTransform().SetRotation(startRot);
  Invoke("SpawnTrail", trailDelay);

  const SwipeKick kick = SwipeKick::From(
      RecordedSwipe(), {forwardKick, sideKick, upKick, windRes, widthScale, heightScale});
  if (windResistanceSide.empty()) middlePoint = lastHitPoint;

  bClicked = false;
  bKicked = true;
  // Also ends the event loop in Update, so the rest of this frame's events cannot kick again.
  bCanKick = false;
  windResistance = kick.curl;

  if (m_Rbdoy) m_Rbdoy->AddRelativeImpulse(kick.impulse);
  SetRotatorEnabled(true);
  if (logic) logic->BallKicked();
  Invoke("TimeOut", 3.0f);
}

void BallController::SpawnTrail() {
  // The delayed call can come when the ball has already been taken away.
  if (Gone(Object())) return;
  zen::Scene& scene = zen::Scene::Active();
  const auto attach = [&](const zen::TemplateRef& trail, zen::ObjectRef& instance) {
    if (instance || !trail) return;
    instance = scene.Spawn(*trail);
    instance->transform.SetParent(&GetTransform(), true);
    instance->transform.SetLocalPosition(glm::vec3(0.0f));
  };
  attach(smokeTrail, smokeTrailInst);
  attach(betTrail, betTrailInst);
}

void BallController::RemoveTrails() {
  zen::Scene& scene = zen::Scene::Active();
  if (smokeTrailInst) scene.Destroy(smokeTrailInst.Get());
  if (betTrailInst) scene.Destroy(betTrailInst.Get());
  smokeTrailInst.Reset();
  betTrailInst.Reset();
}

// ---------------------------------------------------------------------------------------
// Contacts and the shot's outcome

void BallController::GroundCurveLoss(float dt) {
  if (windResistance == 0.0f) return;
  windResistance -= 20.0f * dt * Sign(windResistance);
  if (std::fabs(windResistance) <= 10.0f * dt) windResistance = 0.0f;
}

// Two independent choices follow: the first settles what the contact does to the flight, the
// second adds sounds and reactions. A post therefore passes through both, losing curl and trails
// in the first and sounding in the second. Velocity is read once, before either changes it.
void BallController::OnCollisionEnter(const zen::Collision& collision) {
  if (!bKicked || !collision.other || Gone(*collision.other)) return;
  SetRotatorEnabled(false);
  zen::SceneObject& other = *collision.other;
  SoundController* bank = SoundController::instance;
  const glm::vec3 v = m_Rbdoy ? m_Rbdoy->Velocity() : glm::vec3(0.0f);
  const float speed = glm::length(v);
  const float impact = speed / maxVelocityMagnitude;

  if (other.CompareTag(tags::GateNet)) {
    bNetTouched = true;
    windResistance = 0.0f;
    if (m_Rbdoy) m_Rbdoy->SetVelocity(v / 11.5f);
    RemoveTrails();
    if (bGoal && !bGoalSound) {
      bGoalSound = true;
      PlayBallSlot(&SoundController::m_GoalGate);
    }
  } else if (other.CompareTag(tags::Ground)) {
    GroundCurveLoss(zen::Time::FixedDeltaTime());
    if (speed >= 1.0f) {
      // Slower upward motion gives a quieter bounce: with the default limits a v.y of 1 gives 1 /
      // (5 - 1) = 0.25. The strict test keeps the divisor above zero.
      float volume = maxBounceVolume;
      if (v.y < maxVelocityMagnitudeOnGround)
        volume = maxBounceVolume / (maxVelocityMagnitudeOnGround - v.y);
      if (bank) bank->PlayBounceSound(glm::vec2(0.0f, volume));
    }
  } else {
    windResistance = 0.0f;
    RemoveTrails();
  }

  if (other.CompareTag(tags::GatePost)) {
    if (bank) {
      bank->PlayPostHit(ScaledVolume(bank->m_PostHit, impact));
      bank->PlayLogSound(ScaledVolume(bank->m_Log, impact));
    }
  } else if (other.CompareTag(tags::Tribunes)) {
    // Scaling by the physics step all but stops the ball: with a step of 0.02 s, 20 becomes 0.4.
    if (m_Rbdoy) m_Rbdoy->SetVelocity(v * zen::Time::FixedDeltaTime());
  } else if (other.CompareTag(tags::Goalkeeper)) {
    if (bank) bank->PlayGoalKeeper(ScaledVolume(bank->m_GoalKeeper, impact));
  } else if (other.CompareTag(tags::FootballUnit)) {
    if (bank) bank->PlayGoalKeeper(ScaledVolume(bank->m_GoalKeeper, impact));
    if (auto* animator = other.GetComponent<zen::Animator>()) animator->Play("ObstacleAnim");
  }
}

// The order of these tests matters: the net and miss flags are set before the bonus test, so a
// target reached after the net or a miss earns nothing, and whichever of goal and miss comes first
// shuts out the other.
void BallController::OnTriggerEnter(zen::Collider& trigger) {
  zen::SceneObject& other = trigger.Object();
  if (!bKicked || Gone(other)) return;
  SetRotatorEnabled(false);
  GameLogic* logic = GameLogic::instance;

  if (other.CompareTag(tags::GateNet)) {
    RemoveTrails();
    bNetTouched = true;
    windResistance = 0.0f;
    if (!bGoal && !bGoalSound) {
      bGoalSound = true;
      PlayBallSlot(&SoundController::m_GoalGate);
    }
  }
  if (other.CompareTag(tags::OutTrigger) && !bGoal && !bMissed) {
    // The trigger named "Back" marks the miss without reporting it.
    if (other.Name() != "Back" && logic) logic->GoalMissed(true);
    bMissed = true;
  }
  if (!bMissed && !bNetTouched && logic) {
    if (other.CompareTag(tags::BonusTime)) logic->Bonus(bonuses::Time);
    if (other.CompareTag(tags::BonusBall)) logic->Bonus(bonuses::Ball);
  }
  if (other.CompareTag(tags::GoalTrigger) && !bGoal && !bMissed) {
    bGoal = true;
    if (logic) logic->Goal(*this);
  }
}

void BallController::TimeOut() {
  CancelInvoke("TimeOut");
  StartSequence("CheckIfBallIsStopped");
}

// Looks again every half second by starting itself anew, and ends in a silent miss once the ball
// is slower than 1 with neither goal nor miss recorded. After a goal or a miss it goes on looking
// but never reports.
zen::Sequence BallController::CheckIfBallIsStopped() {
  const float speed = m_Rbdoy ? glm::length(m_Rbdoy->Velocity()) : 0.0f;
  if (bGoal || bMissed || speed >= 1.0f) {
    co_await zen::Wait(0.5f);
    StartSequence("CheckIfBallIsStopped");
    co_return;
  }
  if (GameLogic::instance) GameLogic::instance->GoalMissed(false);
}

void BallController::DestroyBall() {
  zen::Scene::Active().Destroy(&Object());
}

}  // namespace zentoro
