#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/looks/FigureLook.h"
#include "content/match/FieldFigures.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"

namespace {

using zentoro::FigureBody;
using zentoro::FigureLook;
using Role = FigureBody::Role;

constexpr float kBallRadius = 0.11f;

// Records what a ball touched.
class Touches : public zen::Component {
 public:
  std::string tag;
  void OnCollisionEnter(const zen::Collision& c) override {
    if (c.other && tag.empty()) tag = c.other->Tag();
  }
};

// A figure standing at the origin, turned to face a ball coming from -z, and balls fired at
// it along +z. Where a ball is aimed comes from the drawn mesh, not from the colliders.
class FigureColliders : public ::testing::Test {
 protected:
  zen::SceneObject& Stand(int kind, Role role) {
    zen::SceneObject& figure = zen::Scene::Active().CreateObject("figure");
    figure.transform.SetEulerAngles({0, 180, 0});
    if (role == Role::Keeper)
      zentoro::FieldFigures::BuildKeeper(figure, kind);
    else
      zentoro::FieldFigures::BuildGuard(figure, kind);
    return figure;
  }

  // The drawn point (in the world) that is furthest along `score` among the mesh's vertices
  // that `where` accepts (both read in the figure's own frame).
  glm::vec3 DrawnExtreme(const zen::SceneObject& figure, int kind, Role role,
                         const std::function<bool(glm::vec3)>& where,
                         const std::function<float(glm::vec3)>& score) {
    glm::vec3 best(0.0f);
    float bestScore = -1e9f;
    for (const glm::vec3& p : FigureLook::MeshOf(kind, role)->positions)
      if (where(p) && score(p) > bestScore) {
        bestScore = score(p);
        best = p;
      }
    return figure.transform.TransformPoint(best);
  }

  // Fires a ball along +z whose centre passes through x, y; true when the figure stopped it.
  bool Stopped(float x, float y, std::string* touched = nullptr) {
    zen::SceneObject& ball = zen::Scene::Active().CreateObject("ball");
    ball.transform.SetPosition({x, y, -4.0f});
    auto& body = ball.AddComponent<zen::RigidBody>();
    body.mass = 0.43f;
    body.useGravity = false;
    body.continuousCollision = true;
    ball.AddComponent<zen::SphereCollider>().SetRadius(kBallRadius);
    auto& probe = ball.AddComponent<Touches>();
    body.SetVelocity({0, 0, 25});
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    const bool stopped = ball.transform.Position().z < 0.5f;
    if (touched) *touched = probe.tag;
    zen::Scene::Active().Destroy(&ball);
    engine.Frame(1.0f / 60);
    return stopped;
  }

  zen::Engine engine;
};

// The keeper's spread arms stop the ball at the drawn glove and the drawn arm's edge; a ball
// that passes a little outside the drawn figure (beside or over the glove, under the raised
// arm) flies on. For every keeper.
TEST_F(FigureColliders, TheKeepersDrawnArmsAndHandsStopTheBallAndNothingOutsideDoes) {
  for (int kind = 0; kind < FigureBody::kKinds; ++kind) {
    zen::SceneObject& keeper = Stand(kind, Role::Keeper);
    engine.Frame(1.0f / 60);
    const float clear = kBallRadius + 0.03f;  // a ball passing 3 cm from the drawn edge
    // The glove: the drawn point furthest out to the figure's right (world -x here), and
    // the highest drawn point at the glove.
    const glm::vec3 side = DrawnExtreme(
        keeper, kind, Role::Keeper, [](glm::vec3 p) { return p.y > 1.2f; },
        [](glm::vec3 p) { return p.x; });
    const glm::vec3 top = DrawnExtreme(
        keeper, kind, Role::Keeper, [](glm::vec3 p) { return p.x > 0.35f; },
        [](glm::vec3 p) { return p.y; });
    // Half-way along the forearm, its outer edge.
    const glm::vec3 hand =
        keeper.transform.TransformPoint(FigureBody::Of(kind, Role::Keeper).rightHand);
    const glm::vec3 forearm = DrawnExtreme(
        keeper, kind, Role::Keeper,
        [&](glm::vec3 p) { return std::abs(p.y - (1.67f + hand.y) / 2.0f) < 0.02f && p.x > 0.2f; },
        [](glm::vec3 p) { return p.x; });
    std::string touched;
    EXPECT_TRUE(Stopped(side.x + 0.03f, side.y, &touched)) << "kind " << kind << ": glove side";
    EXPECT_EQ(touched, "Goalkeeper") << "kind " << kind;
    EXPECT_TRUE(Stopped(top.x, top.y - 0.03f)) << "kind " << kind << ": glove top";
    EXPECT_TRUE(Stopped(forearm.x + 0.03f, forearm.y)) << "kind " << kind << ": forearm";
    EXPECT_FALSE(Stopped(side.x - clear, side.y, &touched)) << "kind " << kind << " beside";
    EXPECT_EQ(touched, "");
    EXPECT_FALSE(Stopped(top.x, top.y + clear)) << "kind " << kind << ": over the glove";
    // Under the raised arm, beside the drawn hips, there is nothing.
    const glm::vec3 hips = DrawnExtreme(
        keeper, kind, Role::Keeper, [](glm::vec3 p) { return std::abs(p.y - 1.0f) < 0.03f; },
        [](glm::vec3 p) { return p.x; });
    EXPECT_FALSE(Stopped(hips.x - clear, hips.y)) << "kind " << kind << ": under the arm";
    EXPECT_TRUE(Stopped(hips.x + 0.03f, hips.y)) << "kind " << kind << ": the hips";
    zen::Scene::Active().Destroy(&keeper);
    engine.Frame(1.0f / 60);
  }
}

// A wall player: the elbows stick out past the body and stop the ball; the hands crossed in
// front stop a low ball; just beside the drawn elbow the ball goes by.
TEST_F(FigureColliders, AWallPlayersArmsStopTheBallWhereTheyAreDrawn) {
  for (int kind = 0; kind < FigureBody::kKinds; ++kind) {
    zen::SceneObject& guard = Stand(kind, Role::Wall);
    engine.Frame(1.0f / 60);
    const glm::vec3 elbow = DrawnExtreme(
        guard, kind, Role::Wall, [](glm::vec3 p) { return std::abs(p.y - 1.15f) < 0.03f; },
        [](glm::vec3 p) { return p.x; });
    std::string touched;
    EXPECT_TRUE(Stopped(elbow.x + 0.03f, elbow.y, &touched)) << "kind " << kind;
    EXPECT_EQ(touched, "FootballUnit");
    EXPECT_FALSE(Stopped(elbow.x - (kBallRadius + 0.03f), elbow.y)) << "kind " << kind;
    // The hands in front of the hips, and the head.
    EXPECT_TRUE(Stopped(0.0f, 0.9f)) << "kind " << kind;
    EXPECT_TRUE(Stopped(0.0f, 1.65f)) << "kind " << kind;
    zen::Scene::Active().Destroy(&guard);
    engine.Frame(1.0f / 60);
  }
}

// Every hand hangs on its forearm: the hand's centre lies within reach of the forearm's end.
TEST(FigureBodies, EveryHandIsOnItsArm) {
  for (int kind = 0; kind < FigureBody::kKinds; ++kind)
    for (Role role : {Role::Wall, Role::Keeper}) {
      const FigureBody::Figure& f = FigureBody::Of(kind, role);
      bool attached = false;
      for (const zentoro::FigurePart& p : f.parts) {
        if (p.shape != zentoro::FigurePart::Shape::Capsule || !p.solid) continue;
        const glm::vec3 axis = p.rotation * glm::vec3(0, 1, 0);
        const float half = p.size.y / 2.0f - p.size.x;
        for (float end : {-1.0f, 1.0f}) {
          const glm::vec3 joint = p.centre + axis * half * end;
          attached = attached || glm::distance(joint, f.rightHand) <= f.handRadius;
        }
      }
      EXPECT_TRUE(attached) << "kind " << kind << (role == Role::Keeper ? " keeper" : " guard");
    }
}

// The coarser figure drawn from afar has the same outline within its tolerance: every kind
// and role keeps its size and place, with far fewer triangles.
TEST(FigureLooks, TheDistantFigureKeepsTheOutlineWithFewerTriangles) {
  for (int kind = 0; kind < FigureLook::kKinds; ++kind)
    for (FigureLook::Role role : {FigureLook::Role::Wall, FigureLook::Role::Keeper}) {
      SCOPED_TRACE("kind " + std::to_string(kind) +
                   (role == FigureLook::Role::Keeper ? " keeper" : " wall"));
      const auto full = FigureLook::MeshOf(kind, role);
      const auto distant = FigureLook::DistantMeshOf(kind, role);
      ASSERT_TRUE(distant->IsValid());
      EXPECT_LT(distant->TriangleCount(), full->TriangleCount() * 3 / 4);
      const float tolerance = FigureLook::kDistantTolerance;
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(distant->BoundsMin()[axis], full->BoundsMin()[axis], tolerance);
        EXPECT_NEAR(distant->BoundsMax()[axis], full->BoundsMax()[axis], tolerance);
      }
    }
}

}  // namespace
