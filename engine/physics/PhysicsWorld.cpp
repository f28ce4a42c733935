/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and reports new
 * contacts and ray hits back to game code. Adding a component only registers it; Sync later groups
 * colliders under their bodies, builds shapes and pushes over changed settings and placements.
 * Step runs Sync, simulates, writes the moved bodies back to their objects, then turns Bullet's
 * contacts into sorted pairs and delivers those that were not touching in the step before. Raycast
 * runs Sync too, so it sees changes made since the last step. Bullet holds raw pointers to shapes
 * and objects owned by the component records, so things must leave the Bullet world before they
 * are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsRecords.h"

namespace zen {

namespace {

// Bullet's predictive contacts (made for bodies with continuous collision) carry no
// restitution, so a fast ball would stop dead on a post or on the ground instead of bouncing.
// The motion clamp of continuous collision already keeps it from passing through; the solid
// contact of the next step then bounces it as usual.
ATTRIBUTE_ALIGNED16(class) DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Bullet's own version releases the old predictive contacts and then makes new ones; only the
  // release is kept, so none reach the solver.
  void createPredictiveContacts(btScalar) override {
    releasePredictiveContacts();
  }

 public:
  // Bullet works out every object's box before each collision pass (and Step again after it,
  // for rays). A static object's box changes only when it is placed, and placing it updates
  // the box there (PlaceStandalone, a moved body), so only the others are looked at: most of
  // a match's colliders are the still stadium, wall and goal.
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      // Kinematic objects do not carry the static flag, so followers and kinematic bodies still
      // get their boxes refreshed here.
      if (!o->isStaticObject()) updateSingleAabb(o);
    }
  }
};

// Touching pairs combine like most game engines do: the average of the two.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Friction 0.5 against 0.1 gives 0.3, where Bullet's default product would give 0.05.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
// A ball of 0.8 on ground of 0 bounces with 0.4; Bullet's default product would give 0, so one
// collider without restitution would stop every bounce.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Smallest radius or half extent given to Bullet, so a zero size or zero scale does not make a
// degenerate shape.
constexpr float kMinSize = 1e-4f;
// Cap on ray length; it also keeps the far end finite when the caller passes an infinite distance.
constexpr float kMaxRay = 1e5f;

// Builds the shape with the object's scale already in its sizes. Mirrored (negative) scales count
// by their absolute value.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const glm::vec3& lossyScale) {
  glm::vec3 s = glm::abs(lossyScale);
  // A sphere cannot be stretched, so the largest of the three scales sets its radius: radius 0.5
  // under scale (1, 2, 3) becomes 1.5.
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return std::make_unique<btSphereShape>(std::max(sphere->Radius() * MaxComponent(s), kMinSize));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    int axis = static_cast<int>(capsule->Direction());
    // The radius follows the larger of the two scales across the axis and the height the one along
    // it. Radius 0.5, height 2, along Y, scale (1, 2, 3): across is 3, r is 1.5, h is 4 and the
    // straight part is 4 - 3 = 1. When the caps alone are longer than h, the straight part is 0
    // and the capsule is a sphere.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(capsule->Radius() * across, kMinSize);
    float h = capsule->Height() * s[axis];
    float straight = std::max(h - 2.0f * r, 0.0f);  // the part between the two caps
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
  }
  // A collider of no known type falls through to here and becomes a unit box, scaled like the
  // others.
  glm::vec3 half(0.5f);
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) half = glm::abs(box->Size()) * 0.5f;
  half = glm::max(half * s, glm::vec3(kMinSize));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // The margin lies inside the box; a thin box (a net) needs a thinner one.
  float thinnest = std::min(half.x, std::min(half.y, half.z));
  // A half extent of 0.01 gives a margin of 0.005; from 0.08 upwards the margin stays at 0.04.
  shape->setMargin(std::min(0.04f, thinnest * 0.5f));
  return shape;
}

// Radius of the largest sphere the shape surely contains, for continuous collision.
float InnerRadius(const btCollisionShape* shape) {
  // Zero means no usable sphere: compounds and empty shapes end there, and ApplyMotionSettings
  // then turns continuous collision off. The X and Z capsules share the proxy type and base class
  // of the upright one, so one cast serves all three.
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape*>(shape)->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE:
      return static_cast<const btCapsuleShape*>(shape)->getRadius();
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return std::min(h.x(), std::min(h.y(), h.z()));
    }
    default:
      return 0;
  }
}

// World placement of a collider's shape: its object's placement moved by the scaled center
// and turned by the shape's own rotation.
btTransform ColliderPlacement(const Collider& c) {
  return btTransform(ToBt(c.WorldRotation()), ToBt(c.WorldCenter()));
}

btTransform ObjectPlacement(const Transform& t) {
  return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

// Linear damping per step as v / (1 + drag dt), in Bullet's form (1 - d)^dt.
float BulletDamping(float drag, float dt) {
  // With drag 3 and dt 0.02 one step must keep 1 / 1.06 = 0.943 of the speed. Raised to the power
  // 1 / 0.02 = 50 that is about 0.054, so d is about 0.946, and Bullet's (1 - d)^0.02 gives 0.943
  // back. The result holds for this dt only, which is why Step has it worked out again when dt
  // changes.
  if (drag <= 0 || dt <= 0) return 0;
  return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

// One contact point, with its pair ordered by id so that the same two colliders give the same key
// whichever way round Bullet lists them.
struct Touch {
  std::uint64_t lo = 0, hi = 0;  // collider ids, lo < hi
  Collider* a = nullptr;         // the collider with id lo
  Collider* b = nullptr;
  bool trigger = false;
  float distance = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normalBtoA{0.0f};
};

// A new touch with everything its handlers will be told, copied before any handler runs. The
// handles and ids let StillInWorld find out whether both sides are still there, since the raw
// pointers alone cannot tell.
struct Delivery {
  bool trigger = false;
  Collider* a = nullptr;
  Collider* b = nullptr;
  std::uint64_t ida = 0, idb = 0;
  ObjectRef oa, ob;
  glm::vec3 point{0.0f}, normalBtoA{0.0f}, velocityA{0.0f}, velocityB{0.0f};
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl() {
    // These callbacks are global in Bullet: they apply to every Bullet world in the process, not
    // just this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            config.get());
    // appliedGravity already has its initial value, as member initialisers run before the
    // constructor's body.
    world->setGravity(ToBt(appliedGravity));
  }

  // The order of these five matters: members are destroyed in reverse, so the world goes first,
  // while the solver, broadphase, dispatcher and configuration it points to still exist.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<DynamicsWorld> world;

  std::vector<Collider*> colliders;
  std::vector<RigidBody*> bodies;
  // Set when colliders may belong to another body than before; the next Sync then runs
  // ResolveMembership.
  bool membershipDirty = false;
  // Serials start at 1 because 0 means unregistered. Colliders and bodies draw from the same
  // counter and a serial is not handed out twice, so a collider that leaves and returns counts as
  // a new one.
  std::uint64_t nextId = 1;
  glm::vec3 appliedGravity{0.0f, -9.81f, 0.0f};
  float stepLength = 0.02f;

  std::vector<Touch> touches;
  // Keys of the pairs touching in the last step and in this one. Both stay sorted, as
  // CollectNewPairs searches previous by halves.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> previous, current;
  std::vector<Delivery> deliveries;

  // --- membership -------------------------------------------------------------------------

  RigidBody* OwningBody(const Collider& c, PhysicsWorld* self) const {
    // Walks up from the collider's own object, so the nearest body wins. A body that is not
    // registered with this world is passed over, and the search goes on above it.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
      if (auto* rb = t->Object().GetComponent<RigidBody>(); rb && rb->GetImpl()->world == self)
        return rb;
    return nullptr;
  }

  // Only takes the body out of Bullet's lists; the btRigidBody and its velocity stay. The rebuild
  // flag makes the next Sync put it back with a fresh shape.
  void TakeOutOfWorld(RigidBody& rb) {
    RigidBody::Impl& b = *rb.GetImpl();
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.rebuild = true;
  }

  // Undoes the collider's placement, as a part or as a standalone object, but leaves it
  // registered. It does not choose a new place: a collider that stays registered needs
  // membershipDirty set, or ResolveMembership running, to get one.
  void Detach(Collider& c) {
    Collider::Impl& ci = *c.GetImpl();
    if (ci.body) {
      auto& parts = ci.body->GetImpl()->parts;
      parts.erase(std::remove(parts.begin(), parts.end(), &c), parts.end());
      // The body's shape still includes this part, so the body stays out of the world until it has
      // been rebuilt without it.
      TakeOutOfWorld(*ci.body);
      ci.body = nullptr;
    }
    if (ci.object) {
      // Out of the world before the reset frees it, as Bullet keeps a raw pointer.
      world->removeCollisionObject(ci.object.get());
      ci.object.reset();
    }
    ci.follows = nullptr;
  }

  void EnsureShape(Collider& c) {
    Collider::Impl& ci = *c.GetImpl();
    glm::vec3 scale = c.GetTransform().LossyScale();
    // The scale is compared exactly: the same transform gives the same value, and a needless
    // rebuild would only cost time.
    if (ci.shape && !ci.shapeDirty && scale == ci.builtScale) return;
    // This frees the old shape. Whatever used it must be out of the Bullet world by now and be
    // given the new shape before it goes back in.
    ci.shape = BuildShape(c, scale);
    ci.builtScale = scale;
    ci.shapeDirty = false;
  }

  void MakeStandalone(Collider& c, RigidBody* follows) {
    Collider::Impl& ci = *c.GetImpl();
    EnsureShape(c);
    ci.object = std::make_unique<btCollisionObject>();
    ci.object->setCollisionShape(ci.shape.get());
    ci.object->setUserPointer(&c);
    ci.object->setUserIndex(static_cast<int>(PhysicsOwner::Collider));
    ci.follows = follows;
    int flags =
        follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    ci.object->setCollisionFlags(flags);
    // A trigger that fell asleep would not be tested against sleeping bodies; Bullet skips pairs
    // in which neither side is active.
    if (follows) ci.object->forceActivationState(DISABLE_DEACTIVATION);
    ci.object->setFriction(c.friction);
    ci.object->setRestitution(c.restitution);
    ci.appliedFriction = c.friction;
    ci.appliedRestitution = c.restitution;
    btTransform placement = ColliderPlacement(c);
    ci.object->setWorldTransform(placement);
    ci.object->setInterpolationWorldTransform(placement);
    ci.placedPosition = c.WorldCenter();
    ci.placedRotation = c.WorldRotation();
    // Recorded together with the placement, so PlaceStandalone returns at once until the transform
    // chain or the offsets change.
    ci.placedStamp = c.GetTransform().ChainStamp();
    ci.placedCenter = c.center;
    ci.placedOffset = c.rotation;
    AddStandaloneToWorld(ci);
  }

  void AddStandaloneToWorld(Collider::Impl& ci) {
    // Static geometry meets only moving things; a trigger that moves with a body meets all.
    if (ci.follows)
      world->addCollisionObject(ci.object.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
    else
      world->addCollisionObject(ci.object.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  void ResolveMembership(PhysicsWorld* self) {
    membershipDirty = false;
    for (Collider* c : colliders) {
      Collider::Impl& ci = *c->GetImpl();
      RigidBody* owner = OwningBody(*c, self);
      bool part = owner && !c->isTrigger;
      // Already where it belongs: a part of its owner, or a standalone object that follows the
      // same owner (null for static geometry). Such colliders are left alone, so the others cause
      // no rebuilds of unrelated bodies.
      bool placed = part ? ci.body == owner : (ci.object && ci.follows == owner);
      if (placed) continue;
      Detach(*c);
      if (part) {
        owner->GetImpl()->parts.push_back(c);
        ci.body = owner;
        // The body must be rebuilt to take in the new part. When several parts join at once, the
        // body is still rebuilt only once, later in Sync.
        TakeOutOfWorld(*owner);
      } else {
        MakeStandalone(*c, owner);
      }
    }
  }

  // --- bodies -----------------------------------------------------------------------------

  btCollisionShape* BodyShape(RigidBody& rb, const btTransform& bodyPlacement) {
    RigidBody::Impl& b = *rb.GetImpl();
    // Shapes first: both branches below hand out pointers to them, and a shape rebuilt afterwards
    // would leave those pointers dangling.
    for (Collider* part : b.parts) EnsureShape(*part);
    if (b.parts.empty()) {
      b.compound.reset();
      return &b.empty;
    }
    // Parts are placed relative to the body: with the body unturned at (0, 1, 0), a part at (0, 3,
    // 0) sits at (0, 2, 0) in the compound.
    btTransform inverse = bodyPlacement.inverse();
    if (b.parts.size() == 1) {
      btTransform local = inverse * ColliderPlacement(*b.parts[0]);
      // Within 1e-5 units of the origin and practically unturned. The absolute value of w is taken
      // because a quaternion and its negative are the same rotation.
      bool atOrigin = local.getOrigin().length2() < 1e-10f &&
                      std::fabs(std::fabs(local.getRotation().getW()) - 1.0f) < 1e-6f;
      // One convex part at the body's origin is used as it is: continuous collision
      // needs a convex shape.
      if (atOrigin) {
        b.compound.reset();
        return b.parts[0]->GetImpl()->shape.get();
      }
    }
    // Children go in in the order of parts; ColliderAt relies on this to turn Bullet's child index
    // back into a collider.
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (Collider* part : b.parts)
      b.compound->addChildShape(inverse * ColliderPlacement(*part), part->GetImpl()->shape.get());
    return b.compound.get();
  }

  void ApplyMass(RigidBody& rb) {
    RigidBody::Impl& b = *rb.GetImpl();
    btRigidBody& body = *b.body;
    if (rb.isKinematic) {
      // Bullet marks a massless body static; a kinematic one must stay kinematic.
      body.setMassProps(0, btVector3(0, 0, 0));
      // Must come after setMassProps, which sets the static flag again for a mass of zero.
      body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      float mass = rb.EffectiveMass();
      btVector3 inertia(0, 0, 0);
      btCollisionShape* shape = body.getCollisionShape();
      // The empty shape cannot work out an inertia. A body without colliders keeps zero, which
      // Bullet takes as one that torques do not turn.
      if (shape != &b.empty) shape->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // The mass as set by game code, not the effective one, since Sync compares it with rb.mass.
    b.appliedMass = rb.mass;
  }

  void ApplyMotionSettings(RigidBody& rb) {
    RigidBody::Impl& b = *rb.GetImpl();
    btRigidBody& body = *b.body;
    body.setDamping(BulletDamping(rb.drag, stepLength), BulletDamping(rb.angularDrag, stepLength));
    b.appliedDrag = rb.drag;
    b.appliedAngularDrag = rb.angularDrag;
    int flags = body.getFlags();
    if (rb.useGravity) {
      body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(appliedGravity));
    } else {
      // Without this flag Bullet would give the body the world's gravity again when it is added or
      // when the world's gravity changes.
      body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    b.appliedGravity = rb.useGravity;
    b.appliedWorldGravity = appliedGravity;
    float inner = InnerRadius(body.getCollisionShape());
    // An inner radius of 0.1 starts the sweep once the body moves more than 0.05 in a step, with a
    // sphere of radius 0.08.
    if (rb.continuousCollision && !rb.isKinematic && inner > 0) {
      // Sweep a slightly smaller sphere than the body so the clamped body still overlaps
      // what it hit and the next step's contact pushes it back out.
      body.setCcdMotionThreshold(inner * 0.5f);
      body.setCcdSweptSphereRadius(inner * 0.8f);
    } else {
      body.setCcdMotionThreshold(0);
      body.setCcdSweptSphereRadius(0);
    }
    b.appliedCcd = rb.continuousCollision;
  }

  // Puts a body into the world, for the first time or again after its parts, shape or kinematic
  // setting changed. An existing btRigidBody is kept and so keeps its velocity; the pending values
  // are used only when a new one is made.
  void RebuildBody(RigidBody& rb) {
    RigidBody::Impl& b = *rb.GetImpl();
    // Taken out before its shape is swapped, so that Bullet drops the contacts it had cached for
    // the old shape.
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
    const Transform& t = rb.GetTransform();
    btTransform placement = ObjectPlacement(t);
    btCollisionShape* shape = BodyShape(rb, placement);
    if (!b.body) {
      // The mass of 1 only lasts until ApplyMass below. There is no motion state: placements are
      // read and written on the body directly.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
      b.body = std::make_unique<btRigidBody>(info);
      b.body->setLinearVelocity(ToBt(b.pendingVelocity));
      b.body->setAngularVelocity(ToBt(b.pendingAngular));
      b.body->applyCentralForce(ToBt(b.pendingForce));
      // Velocities stay behind as they are, but a force must act once only.
      b.pendingForce = glm::vec3(0.0f);
      b.body->setUserPointer(&rb);
      b.body->setUserIndex(static_cast<int>(PhysicsOwner::Body));
      b.body->setSleepingThresholds(0.05f, 0.05f);
    } else {
      b.body->setCollisionShape(shape);
    }
    b.body->setWorldTransform(placement);
    // Both transforms are set, or Bullet would take the gap between them for motion and give a
    // kinematic body a velocity from it.
    b.body->setInterpolationWorldTransform(placement);
    b.writtenPosition = t.Position();
    b.writtenRotation = t.Rotation();

    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // Mass before gravity: Bullet turns the gravity acceleration into a force using the mass the
    // body has at that moment.
    ApplyMass(rb);
    ApplyMotionSettings(rb);
    b.appliedKinematic = rb.isKinematic;
    // A Bullet body has one friction and one restitution, so the first part speaks for all: with
    // parts of 0.9 and 0.1 the whole body has 0.9. A body without colliders gets the defaults of
    // Collider.
    const Collider* first = b.parts.empty() ? nullptr : b.parts[0];
    b.body->setFriction(first ? first->friction : 0.5f);
    b.body->setRestitution(first ? first->restitution : 0.0f);

    if (rb.isKinematic) {
      b.body->forceActivationState(DISABLE_DEACTIVATION);
      world->addRigidBody(b.body.get(), btBroadphaseProxy::KinematicFilter,
                          btBroadphaseProxy::AllFilter);
    } else {
      // Forced, because a body that was kinematic is still marked DISABLE_DEACTIVATION, and the
      // ordinary state setter does not leave that mark.
      b.body->forceActivationState(ACTIVE_TAG);
      b.body->activate(true);
      world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                          btBroadphaseProxy::AllFilter);
    }
    b.inWorld = true;
    b.rebuild = false;
    if (rb.continuousCollision && !rb.isKinematic && InnerRadius(shape) <= 0)
      Log::Line("RigidBody on " + rb.Object().Name() +
                ": continuous collision needs a single sphere, capsule or box collider at the "
                "body's origin; this one sweeps nothing");
  }

  // --- per step ---------------------------------------------------------------------------

  // Brings Bullet up to date with the scene: who is in, shapes, settings, placements.
  void Sync(PhysicsWorld* self) {
    // Each body's own gravity follows further down, where appliedWorldGravity is found to differ.
    if (self->gravity != appliedGravity) {
      appliedGravity = self->gravity;
      world->setGravity(ToBt(appliedGravity));
    }
    for (Collider* c : colliders) {
      Collider::Impl& ci = *c->GetImpl();
      // A collider that turned into or out of a trigger belongs somewhere else now.
      bool isStandaloneTrigger =
          ci.object && (ci.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Three cases: a solid part became a trigger, a standalone trigger became solid, or
      // standalone solid geometry became a trigger.
      if ((ci.body && c->isTrigger) || (ci.object && isStandaloneTrigger != c->isTrigger)) {
        Detach(*c);
        membershipDirty = true;
      }
    }
    // Before the loops below, so that each collider is already a part or an object when its shape
    // and settings are looked at.
    if (membershipDirty) ResolveMembership(self);

    for (Collider* c : colliders) {
      Collider::Impl& ci = *c->GetImpl();
      const std::uint64_t stamp = c->GetTransform().ChainStamp();
      bool stale = ci.shapeDirty || ScaleChanged(*c, stamp);
      if (ci.body) {
        // A part's new shape is built in BodyShape when the body is rebuilt; here the body only
        // has to leave the world. Friction and restitution are also given to a body only by
        // RebuildBody, hence the rebuild for them.
        if (stale)
          TakeOutOfWorld(*ci.body);
        else if (ci.appliedFriction != c->friction || ci.appliedRestitution != c->restitution)
          ci.body->GetImpl()->rebuild = true;
        ci.appliedFriction = c->friction;
        ci.appliedRestitution = c->restitution;
        continue;
      }
      if (!ci.object) continue;
      if (stale) {
        // Out and in again: the old shape is about to be freed, and adding the object works out
        // its new box, which updateAabbs does not do for static objects.
        world->removeCollisionObject(ci.object.get());
        EnsureShape(*c);
        ci.object->setCollisionShape(ci.shape.get());
        AddStandaloneToWorld(ci);
      }
      if (ci.appliedFriction != c->friction || ci.appliedRestitution != c->restitution) {
        ci.object->setFriction(c->friction);
        ci.object->setRestitution(c->restitution);
        ci.appliedFriction = c->friction;
        ci.appliedRestitution = c->restitution;
      }
      // Followers wait for PlaceFollowers at the end.
      if (!ci.follows) PlaceStandalone(*c, stamp);
    }

    // After the colliders, since that loop is what marks bodies for a rebuild.
    for (RigidBody* rb : bodies) {
      RigidBody::Impl& b = *rb->GetImpl();
      // A rebuild applies all settings and the placement, so nothing more is left to do for this
      // body.
      if (b.rebuild || !b.inWorld || b.appliedKinematic != rb->isKinematic) {
        RebuildBody(*rb);
        continue;
      }
      if (b.appliedMass != rb->mass) ApplyMass(*rb);
      if (b.appliedDrag != rb->drag || b.appliedAngularDrag != rb->angularDrag ||
          b.appliedGravity != rb->useGravity || b.appliedCcd != rb->continuousCollision ||
          b.appliedWorldGravity != appliedGravity)
        ApplyMotionSettings(*rb);
      const Transform& t = rb->GetTransform();
      if (rb->isKinematic) {
        // Bullet derives the kinematic body's velocity from the move.
        b.body->setWorldTransform(ObjectPlacement(t));
        continue;
      }
      glm::vec3 p = t.Position();
      glm::quat q = t.Rotation();
      // Compared exactly with what WriteBack read from the transform, so a body moved only by the
      // simulation does not look placed.
      if (p != b.writtenPosition || q != b.writtenRotation) {
        // Game code placed the object (spawn, reset, kick turn): the body goes there.
        btTransform placement(ToBt(q), ToBt(p));
        b.body->setWorldTransform(placement);
        // The velocity is left as it was: a reset that should also stop the body has to set it
        // separately.
        b.body->setInterpolationWorldTransform(placement);
        b.body->activate(true);
        // A ray may be cast before the next step, and without a fresh box it would look for the
        // body in its old place.
        world->updateSingleAabb(b.body.get());
        b.writtenPosition = p;
        b.writtenRotation = q;
      }
    }
    PlaceFollowers();
  }

  // Whether the collider's scale left the one its shape was built for. The scale is the
  // product of the chain's scales, so it is looked at again only when the chain moved.
  static bool ScaleChanged(Collider& c, std::uint64_t stamp) {
    Collider::Impl& ci = *c.GetImpl();
    if (stamp == ci.scaleStamp) return false;
    // The stamp is not stored here, so the scale is compared again next time, once the shape has
    // been rebuilt.
    if (c.GetTransform().LossyScale() != ci.builtScale) return true;
    ci.scaleStamp = stamp;
    return false;
  }

  void PlaceStandalone(Collider& c) { PlaceStandalone(c, c.GetTransform().ChainStamp()); }

  // `stamp` is the collider's transform's chain stamp now. The placement is worked out as
  // WorldCenter and WorldRotation do, from the values the transform keeps.
  void PlaceStandalone(Collider& c, std::uint64_t stamp) {
    Collider::Impl& ci = *c.GetImpl();
    if (stamp == ci.placedStamp && c.center == ci.placedCenter && c.rotation == ci.placedOffset)
      return;  // worked out from the same placement and offsets: the same place
    ci.placedStamp = stamp;
    ci.placedCenter = c.center;
    ci.placedOffset = c.rotation;
    const Transform& t = c.GetTransform();
    glm::vec3 p = glm::vec3(t.LocalToWorld() * glm::vec4(c.center, 1.0f));
    glm::quat q = t.Rotation() * c.rotation;
    // The chain can move and still give the same place, such as a value set again; Bullet then
    // need not be told.
    if (p == ci.placedPosition && q == ci.placedRotation) return;
    ci.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
    // Needed for static objects above all, since updateAabbs passes them over.
    world->updateSingleAabb(ci.object.get());
    ci.placedPosition = p;
    ci.placedRotation = q;
  }

  // Runs in Sync and again after WriteBack, when the bodies have moved their objects and the
  // triggers below them.
  void PlaceFollowers() {
    for (Collider* c : colliders)
      if (c->GetImpl()->object && c->GetImpl()->follows) PlaceStandalone(*c);
  }

  void WriteBack() {
    for (RigidBody* rb : bodies) {
      RigidBody::Impl& b = *rb->GetImpl();
      // Kinematic bodies are driven by their objects, not the other way round, and a sleeping body
      // has not moved.
      if (!b.inWorld || rb->isKinematic || !b.body->isActive()) continue;
      const btTransform& placement = b.body->getWorldTransform();
      Transform& t = rb->GetTransform();
      t.SetPosition(ToGlm(placement.getOrigin()));
      t.SetRotation(ToGlm(placement.getRotation()));
      // Read back from the transform, not copied from Bullet: going through a parent can round the
      // values, and Sync would then take the difference for a placement by game code.
      b.writtenPosition = t.Position();
      b.writtenRotation = t.Rotation();
    }
  }

  // --- contacts ---------------------------------------------------------------------------

  static Collider* ColliderAt(const btCollisionObject* o, int part) {
    switch (static_cast<PhysicsOwner>(o->getUserIndex())) {
      case PhysicsOwner::Collider:
        return static_cast<Collider*>(o->getUserPointer());
      case PhysicsOwner::Body: {
        const auto& parts = static_cast<RigidBody*>(o->getUserPointer())->GetImpl()->parts;
        // With a single part Bullet may report no child index (-1), as the part's own shape is
        // used without a compound.
        if (parts.size() == 1) return parts[0];
        if (part >= 0 && part < static_cast<int>(parts.size())) return parts[part];
        return nullptr;
      }
      default:
        return nullptr;
    }
  }

  // Only a solid part of a non-kinematic body counts; static geometry has no body.
  static bool MovesFreely(const Collider& c) {
    const RigidBody* rb = c.GetImpl()->body;
    return rb && !rb->isKinematic;
  }

  glm::vec3 VelocityOf(const Collider& c) const {
    const RigidBody* rb = c.AttachedRigidBody();
    if (!rb || !rb->GetImpl()->body) return glm::vec3(0.0f);
    // Bullet works out a kinematic body's velocity during the step, so the value saved before the
    // step would be one step old.
    if (rb->isKinematic) return ToGlm(rb->GetImpl()->body->getLinearVelocity());
    return rb->GetImpl()->stepStartVelocity;  // the speed it came in with
  }

  void GatherTouches() {
    touches.clear();
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        Collider* c0 = ColliderAt(o0, pt.m_index0);
        Collider* c1 = ColliderAt(o1, pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        RigidBody* b0 = c0->AttachedRigidBody();
        // Also drops a trigger touching the body it moves with.
        if (b0 && b0 == c1->AttachedRigidBody()) continue;  // parts of one body
        bool trigger = c0->isTrigger || c1->isTrigger;
        // A trigger needs a real overlap, while Bullet may also keep contact points with a small
        // gap. For solid contacts the distance does not matter, but at least one side must be able
        // to move freely.
        if (trigger ? pt.getDistance() >= 0 : !(MovesFreely(*c0) || MovesFreely(*c1))) continue;
        Touch touch;
        // With ids 7 and 3 the collider with id 3 becomes a, and the normal is turned round to
        // match.
        bool flip = c0->GetImpl()->id > c1->GetImpl()->id;
        touch.a = flip ? c1 : c0;
        touch.b = flip ? c0 : c1;
        touch.lo = touch.a->GetImpl()->id;
        touch.hi = touch.b->GetImpl()->id;
        touch.trigger = trigger;
        touch.distance = pt.getDistance();
        touch.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
        // Bullet's normal points from object 1 towards object 0.
        glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
        touch.normalBtoA = flip ? -n : n;
        touches.push_back(touch);
      }
    }
    // Puts the points of one pair next to each other, the deepest first (the distance is negative
    // inside), and leaves the pairs in the order that the binary search needs.
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
      if (x.lo != y.lo) return x.lo < y.lo;
      if (x.hi != y.hi) return x.hi < y.hi;
      return x.distance < y.distance;
    });
  }

  void CollectNewPairs() {
    current.clear();
    deliveries.clear();
    for (size_t i = 0; i < touches.size(); ++i) {
      const Touch& t = touches[i];
      // Only the first, deepest point stands for the pair.
      if (i > 0 && touches[i - 1].lo == t.lo && touches[i - 1].hi == t.hi) continue;
      auto key = std::make_pair(t.lo, t.hi);
      // Recorded before the search, so a pair that goes on touching stays known. Pairs that part
      // drop out and are reported again at their next touch.
      current.push_back(key);
      if (std::binary_search(previous.begin(), previous.end(), key)) continue;
      Delivery d;
      d.trigger = t.trigger;
      d.a = t.a;
      d.b = t.b;
      d.ida = t.lo;
      d.idb = t.hi;
      d.oa = t.a->Object().Handle();
      d.ob = t.b->Object().Handle();
      d.point = t.point;
      d.normalBtoA = t.normalBtoA;
      d.velocityA = VelocityOf(*t.a);
      d.velocityB = VelocityOf(*t.b);
      deliveries.push_back(std::move(d));
    }
    // Becomes the reference for the next step; the old list's storage is used again.
    previous.swap(current);
  }

  // Tells one side about the other, with the normal and velocity turned to its point of view. If a
  // moves at (10, 0, 0) against a still b, a is told (-10, 0, 0) and b is told (10, 0, 0).
  static void DeliverTo(SceneObject& receiver, const Delivery& d, bool sideA) {
    Collider& other = sideA ? *d.b : *d.a;
    Collision collision;
    if (!d.trigger) {
      collision.other = (sideA ? d.ob : d.oa);
      collision.otherCollider = &other;
      collision.point = d.point;
      collision.normal = sideA ? d.normalBtoA : -d.normalBtoA;
      collision.relativeVelocity = sideA ? d.velocityB - d.velocityA : d.velocityA - d.velocityB;
    }
    const auto& components = receiver.Components();
    // Handlers may add components; index, do not iterate.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      // Components that are not awake yet or are switched off hear nothing.
      if (!c->awoken_ || !c->Enabled()) continue;
      if (d.trigger)
        c->OnTriggerEnter(other);
      else
        c->OnCollisionEnter(collision);
    }
  }

  // The ids catch a collider that was removed, even if it was added again since: removal sets its
  // id to 0 and a new registration gets another serial.
  static bool StillInWorld(const Delivery& d) {
    // Handles first: a removed object's colliders may be gone.
    return d.oa && d.ob && d.a->GetImpl()->id == d.ida && d.b->GetImpl()->id == d.idb;
  }

  void Deliver() {
    for (size_t i = 0; i < deliveries.size(); ++i) {
      const Delivery& d = deliveries[i];
      if (!StillInWorld(d)) continue;
      DeliverTo(*d.oa, d, true);
      // Asked again because the first side's handlers may have removed either object.
      if (!StillInWorld(d)) continue;
      DeliverTo(*d.ob, d, false);
    }
    deliveries.clear();
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still registered lets go of this world without touching it again.
  for (Collider* c : impl_->colliders) {
    Collider::Impl& ci = *c->GetImpl();
    if (ci.object) impl_->world->removeCollisionObject(ci.object.get());
    ci.object.reset();
    ci.body = nullptr;
    ci.follows = nullptr;
    // With world null, the components' later calls to leave are skipped, so they do not reach a
    // world that is gone.
    ci.world = nullptr;
    ci.id = 0;
  }
  for (RigidBody* rb : impl_->bodies) {
    RigidBody::Impl& b = *rb->GetImpl();
    if (b.inWorld) impl_->world->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.rebuild = true;
    b.parts.clear();
    b.world = nullptr;
    b.id = 0;
  }
}

// Only registers: the Bullet object or body part is made at the next Sync, when the collider's
// owner is looked up.
void PhysicsWorld::AddCollider(Collider& collider) {
  Collider::Impl& ci = *collider.GetImpl();
  if (ci.world == this) return;
  ci.world = this;
  ci.id = impl_->nextId++;
  ci.shapeDirty = true;
  impl_->colliders.push_back(&collider);
  impl_->membershipDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  Collider::Impl& ci = *collider.GetImpl();
  if (ci.world != this) return;
  // While the collider is still registered and its shape alive, as the body or object using it
  // must leave Bullet first.
  impl_->Detach(collider);
  auto& list = impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
  ci.world = nullptr;
  ci.id = 0;
  ci.shapeDirty = true;
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
  // The rebuild waits for the next Sync, so changing radius and height together costs one new
  // shape.
  collider.GetImpl()->shapeDirty = true;
}

void PhysicsWorld::AddBody(RigidBody& body) {
  RigidBody::Impl& b = *body.GetImpl();
  if (b.world == this) return;
  b.world = this;
  b.id = impl_->nextId++;
  b.rebuild = true;
  impl_->bodies.push_back(&body);
  // Colliders below it that stood as static geometry now have to become its parts.
  impl_->membershipDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  RigidBody::Impl& b = *body.GetImpl();
  if (b.world != this) return;
  impl_->TakeOutOfWorld(body);
  // Its colliders become static geometry, or parts of a body further up.
  for (Collider* part : b.parts) part->GetImpl()->body = nullptr;
  b.parts.clear();
  for (Collider* c : impl_->colliders)
    if (c->GetImpl()->follows == &body) impl_->Detach(*c);
  if (b.body) {
    // Kept so that a body which is disabled and enabled again goes on with the speed it had.
    b.pendingVelocity = ToGlm(b.body->getLinearVelocity());
    b.pendingAngular = ToGlm(b.body->getAngularVelocity());
    b.body.reset();
  }
  // After the btRigidBody, which pointed to the compound as its shape.
  b.compound.reset();
  auto& list = impl_->bodies;
  list.erase(std::remove(list.begin(), list.end(), &body), list.end());
  b.world = nullptr;
  b.id = 0;
  impl_->membershipDirty = true;
}

int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::BodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}

void PhysicsWorld::Step(Scene&, float dt) {
  if (dt <= 0) return;
  Impl& w = *impl_;
  if (dt != w.stepLength) {
    w.stepLength = dt;
    // A value that differs from the body's drag makes Sync run ApplyMotionSettings, which works
    // out the damping for the new dt.
    for (RigidBody* rb : w.bodies) rb->GetImpl()->appliedDrag = -1;  // damping depends on dt
  }
  w.Sync(this);
  for (RigidBody* rb : w.bodies) {
    RigidBody::Impl& b = *rb->GetImpl();
    // Saved before the solver changes it, for VelocityOf. Sync has just made sure that each
    // registered body has its btRigidBody.
    b.stepStartVelocity = ToGlm(b.body->getLinearVelocity());
  }
  // Zero substeps makes Bullet take exactly one step of dt, with no splitting and no time carried
  // over.
  w.world->stepSimulation(dt, 0);
  w.WriteBack();
  w.PlaceFollowers();
  // Rays cast before the next step see the bodies where they are now.
  w.world->updateAabbs();
  w.GatherTouches();
  w.CollectNewPairs();
  // Last, when the contact lists are complete: handlers may add, remove or move things, and
  // Deliver checks each pair again before using it.
  w.Deliver();
}

namespace {

// Keeps the nearest hit that counts, along with the collider it belongs to.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  Collider* collider = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    // Triggers on their own have no contact response and are sorted out here, before their shapes
    // are tested.
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound Bullet puts the child's index in m_triangleIndex.
    int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::Impl::ColliderAt(r.m_collisionObject, part);
    // Returning the fraction unchanged leaves the ray at its current length, so a collider behind
    // the ignored one can still be found.
    if (!c || c->isTrigger || c->ignoreRaycast) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  float length = glm::length(ray.direction);
  // Written with a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(maxDistance > 0) || !(length > 0)) return false;
  maxDistance = std::min(maxDistance, kMaxRay);
  // Brings in shapes and placements changed since the last step, so a ray can hit a collider added
  // a moment ago.
  impl_->Sync(this);
  // Made unit length so that distances are in world units whatever the length of the given
  // direction.
  glm::vec3 dir = ray.direction / length;
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.origin + dir * maxDistance);
  NearestHit result(from, to);
  impl_->world->rayTest(from, to, result);
  if (!result.hasHit() || !result.collider) return false;
  hit.collider = result.collider;
  hit.object = &result.collider->Object();
  hit.point = ToGlm(result.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
  // The fraction is of the whole ray: 0.25 of a ray of 100 is a distance of 25.
  hit.distance = result.m_closestHitFraction * maxDistance;
  return true;
}

}  // namespace zen
