#include "engine/physics/PhysicsWorld.h"

// Placeholder until the Bullet world lands: nothing collides, rays hit nothing.
namespace zen {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(Scene&, float) {}
bool PhysicsWorld::Raycast(const Ray&, float, RaycastHit&) { return false; }
}  // namespace zen
