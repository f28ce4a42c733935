#pragma once
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ClothSolver.h"

namespace zen {

class SphereCollider;
class CapsuleCollider;
class Mesh;

// A cloth on its object: a grid of particles hung on pinned anchors, stepped once a fixed step
// and kept out of the colliders it has been given, and of nothing else. It is looks: it pushes
// nothing back and is not part of the physics world, so what stops a ball is the solid
// geometry behind it.
//
// The particles live in world axes. Pinned particles are anchors fixed to the object: each
// step they are placed where the object now puts them, and the free ones follow through the
// constraints, so a moving or turning frame drags its cloth along. Gravity is the physics
// world's. The shape is written into the cloth's mesh in the object's own frame once a frame
// (late update) and only when it moved, so the object's MeshFilter and MeshRenderer draw it
// and a resting cloth is not uploaded again.
//
// A cloth that has come to rest sleeps: while no collider comes near it and its object stays
// where it is, a fixed step costs a look at the colliders and nothing else (a goal net hangs
// still for most of a match). It wakes in the very step a collider's sweep reaches it.
//
// Colliders are held as handles: one whose object has been removed, is inactive, or whose
// component is disabled is skipped until it is usable again. Sizes follow the collider's world
// scale, as in the physics world.
class Cloth : public Component {
 public:
  // A sphere (second none), or a capsule that may taper between two spheres.
  struct SpherePair {
    Ref<SphereCollider> first;
    Ref<SphereCollider> second;
  };

  bool useGravity = true;

  // The solver's settings (iterations, damping, stiffness, thickness).
  ClothSolver& Solver() { return solver_; }
  const ClothSolver& Solver() const { return solver_; }

  // A grid of columns x rows particles at rest positions in the object's own frame, row-major.
  // Rest lengths are the given distances times (1 + slack). Makes the mesh (texture
  // coordinates in metres along the rest sheet) and hands it to the object's MeshFilter.
  // False, with one log line, when the sizes do not match.
  bool Build(int columns, int rows, std::span<const glm::vec3> localPositions, float slack = 0.0f);
  void Pin(int column, int row, bool pinned = true);
  void PinRow(int row);
  void PinColumn(int column);
  bool IsPinned(int column, int row) const;
  // Every particle back at its rest place, at rest (also when the cloth is enabled).
  void ResetToRest();
  // At rest and not stepped until a collider comes near or the object moves.
  bool IsAsleep() const { return asleep_; }

  // Replace the colliders the cloth keeps out of.
  void SetSphereColliders(std::vector<std::pair<SphereCollider*, SphereCollider*>> pairs);
  void SetCapsuleColliders(std::vector<CapsuleCollider*> capsules);
  const std::vector<SpherePair>& SphereColliders() const { return spheres_; }
  const std::vector<Ref<CapsuleCollider>>& CapsuleColliders() const { return capsules_; }

  int Columns() const { return solver_.Columns(); }
  int Rows() const { return solver_.Rows(); }
  // A particle in world axes.
  glm::vec3 Particle(int column, int row) const;
  // Its rest place in world axes, where the object is now.
  glm::vec3 RestPosition(int column, int row) const;
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }

  // One step of dt seconds (FixedUpdate runs one per fixed step).
  void Step(float dt);
  // Writes the particles into the mesh if they moved since the last write.
  void WriteMesh();

  // Cloths are looks, so a run that draws nothing (the headless game) may leave every cloth
  // hanging as it is: the match plays the same. Process-wide; on unless turned off.
  static void SetSimulated(bool simulated) { simulated_ = simulated; }
  static bool Simulated() { return simulated_; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  std::string_view TypeName() const override { return "Cloth"; }

 private:
  // Where a collider's ends were at the last step; `seen` false after it was skipped.
  struct Trace {
    glm::vec3 a{0.0f}, b{0.0f};
    bool seen = false;
    bool paired = false;
  };
  void GatherShapes();
  // Whether a gathered shape's path this step comes within reach of the sleeping sheet.
  bool ShapeNearSheet() const;
  void AddShape(Trace& trace, const glm::vec3& a, const glm::vec3& b, float ra, float rb,
                bool paired);

  static inline bool simulated_ = true;
  ClothSolver solver_;
  std::vector<glm::vec3> restLocal_;
  std::vector<glm::vec3> scratch_;
  std::vector<SpherePair> spheres_;
  std::vector<Ref<CapsuleCollider>> capsules_;
  std::vector<Trace> sphereTraces_, capsuleTraces_;
  std::vector<ClothShape> shapes_;
  std::shared_ptr<Mesh> mesh_;
  glm::mat4 anchorFrame_{1.0f};  // the object's placement the solver's anchors were made for
  bool stepped_ = false;
  // Sleep: steps in a row that moved no particle noticeably, and while asleep the sheet's
  // box and the placement it fell asleep in.
  int stillSteps_ = 0;
  bool asleep_ = false;
  glm::vec3 sleepMin_{0.0f}, sleepMax_{0.0f};
  glm::mat4 sleepFrame_{1.0f};
};

}  // namespace zen
