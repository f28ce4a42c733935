/*
 * Gives wall players and goalkeepers their tag, colliders and look. Both builders pass the same
 * kind and role to the body's part list and to the look, so the two describe one figure. Wall
 * players also get an animator with a single state for being hit.
 */
#include "content/match/FieldFigures.h"

#include <cmath>
#include <string>

#include "content/looks/FigureLook.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

namespace zentoro {

namespace {

constexpr float kRestitution = 0.3f;

// A wall player's reaction to the ball: knocked back about 18 degrees within 0.12 s, sagging a
// few centimetres, then settling back over half a second.
zen::Animator::State ObstacleAnim() {
  return {"ObstacleAnim", 0.62f, false, "Idle", [](float t) {
            // Both branches give 1 at 0.12 s, so the pose does not jump there. The cosine turns
            // negative near 0.29 s, swinging the player about 2 degrees forward before he settles.
            const float hit = t < 0.12f
                                  ? t / 0.12f
                                  : std::exp(-(t - 0.12f) * 7.0f) * std::cos((t - 0.12f) * 9.0f);
            zen::Animator::Pose p;
            p.euler.x = -18.0f * hit;
            // The absolute value keeps him sagging, not rising, during that forward swing.
            p.offset.y = -0.04f * std::fabs(hit);
            return p;
          }};
}

}  // namespace

void FieldFigures::AddBody(zen::SceneObject& figure, const FigureBody::Figure& body) {
  for (const FigurePart& part : body.parts) {
    if (!part.solid) continue;
    zen::Collider* collider = nullptr;
    switch (part.shape) {
      case FigurePart::Shape::Capsule: {
        auto& c = figure.AddComponent<zen::CapsuleCollider>();
        c.SetRadius(part.size.x);
        c.SetHeight(part.size.y);
        collider = &c;
        break;
      }
      case FigurePart::Shape::Box: {
        auto& c = figure.AddComponent<zen::BoxCollider>();
        c.SetSize(part.size);
        collider = &c;
        break;
      }
      case FigurePart::Shape::Sphere: {
        auto& c = figure.AddComponent<zen::SphereCollider>();
        c.SetRadius(part.size.x);
        collider = &c;
        break;
      }
    }
    // Each shape's case must have set the pointer by now; a new shape needs its own case above.
    collider->center = part.centre;
    collider->rotation = part.rotation;
    collider->restitution = kRestitution;
  }
}

void FieldFigures::BuildGuard(zen::SceneObject& figure, int kind) {
  figure.SetTag(tags::FootballUnit);
  AddBody(figure, FigureBody::Of(kind, FigureBody::Role::Wall));
  figure.AddComponent<zen::Animator>().AddState(ObstacleAnim());
  FigureLook::Dress(figure, kind, FigureBody::Role::Wall);
}

void FieldFigures::BuildKeeper(zen::SceneObject& keeper, int kind) {
  keeper.SetTag(tags::Goalkeeper);
  AddBody(keeper, FigureBody::Of(kind, FigureBody::Role::Keeper));
  FigureLook::Dress(keeper, kind, FigureBody::Role::Keeper);
}

std::vector<zen::ObjectRef> FieldFigures::AddKeepers(zen::SceneObject& parent) {
  std::vector<zen::ObjectRef> keepers;
  for (int kind = 0; kind < FigureBody::kKinds; ++kind) {
    zen::SceneObject& keeper =
        parent.GetScene()->CreateObject("Goalkeeper_" + std::to_string(kind), &parent.transform);
    BuildKeeper(keeper, kind);
    keeper.SetActive(false);
    // Pushed in kind order, so a keeper's index in the list is his kind.
    keepers.push_back(keeper.Handle());
  }
  return keepers;
}

glm::quat FieldFigures::LookRotation(const glm::vec3& direction) {
  // The direction must not be zero, as it cannot be normalized.
  const glm::vec3 d = glm::normalize(direction);
  const float yaw = std::atan2(d.x, d.z);
  // A positive turn about x tips +z downward, hence the minus: (0, -1, 1) gives yaw 0 and pitch 45
  // degrees. Pitch applies before yaw, so no roll appears.
  const float pitch = std::asin(-d.y);
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

}  // namespace zentoro
