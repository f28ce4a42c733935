#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace zen {

// A solid shape the cloth keeps out of: a sphere (a == b, ra == rb) or a capsule that may taper
// from radius ra at a to rb at b. prevA and prevB are where its ends were at the start of the
// step; they tell from which side of the sheet the shape came, so a fast shape that crosses
// the sheet within one step still pushes it instead of slipping through.
struct ClothShape {
  glm::vec3 a{0.0f}, b{0.0f};
  float ra = 0.0f, rb = 0.0f;
  glm::vec3 prevA{0.0f}, prevB{0.0f};
};

// Position-based cloth: a grid of particles with Verlet integration, distance constraints
// between neighbours and between particles two apart (bend), pinned particles that
// only move when placed, and collisions of the sheet's triangles against spheres and capsules.
// Works in whatever frame its positions are given in (the Cloth component uses world axes).
// Nothing is allocated by Step.
class ClothSolver {
 public:
  int iterations = 3;
  // Each step v <- v / (1 + damping * dt), as rigid bodies' drag.
  float damping = 3.0f;
  // Neighbour links, 0..1 per iteration: how hard they resist being stretched and being
  // pressed together. The cords of a net go slack instead of pushing back, and a sheet that
  // resists being pressed bows out of its plane under its own weight and stays bowed.
  float stretchStiffness = 1.0f;
  float compressionStiffness = 0.0f;
  // Links between particles two apart, 0..1 per iteration (a stiffer, cloth-like sheet).
  float bendStiffness = 0.0f;
  // How far the sheet keeps from a shape's surface (the thickness of the net's cords).
  float thickness = 0.02f;
  // A soft pull of every free particle towards its anchor (its rest place), as an
  // acceleration of shapeStiffness * distance (1/s^2). Zero: a free cloth. A little of it gives
  // a sheet one rest shape: an upright sheet pressed by its own weight could otherwise bow
  // either way, and would stay bowed where a ball left it.
  float shapeStiffness = 0.0f;
  // At most this many times a contact's push moves one particle in one pass.
  static constexpr float kMaxGain = 2.5f;

  // A grid of columns x rows particles, row-major (row r, column c at r * columns + c). Rest
  // lengths are the given distances times (1 + slack), so a slack sheet sags. False (and an
  // empty solver) when the sizes do not match.
  bool Build(int columns, int rows, std::span<const glm::vec3> positions, float slack = 0.0f);
  // Puts every particle at the given position, at rest; these are also its anchors.
  void Reset(std::span<const glm::vec3> positions);
  // Where the particles' rest places are now (the cloth's frame may move).
  void SetAnchors(std::span<const glm::vec3> anchors);

  void Pin(int index, bool pinned = true);
  bool IsPinned(int index) const { return invMass_[index] == 0.0f; }
  const std::vector<int>& PinnedIndices() const { return pinned_; }
  // Moves a pinned particle to where its anchor is now (the cloth's frame may move).
  void PlacePinned(int index, const glm::vec3& p);

  // One step of dt seconds.
  void Step(float dt, const glm::vec3& gravity, std::span<const ClothShape> shapes);
  // How far the particle that moved most went in the last step.
  float LastStepMotion() const { return lastMotion_; }
  // The box around every particle.
  void Bounds(glm::vec3& min, glm::vec3& max) const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Count() const { return static_cast<int>(pos_.size()); }
  int Index(int column, int row) const { return row * columns_ + column; }
  const std::vector<glm::vec3>& Positions() const { return pos_; }
  // Three particle indices a triangle, two triangles a grid cell.
  const std::vector<uint32_t>& Triangles() const { return triangles_; }
  size_t ConstraintCount() const { return constraints_.size(); }

 private:
  struct Constraint {
    uint32_t i, j;
    float rest;
  };
  void Solve(const Constraint& c, float stretch, float compress);
  void SolveConstraints();
  void Collide(const ClothShape& shape);

  int columns_ = 0, rows_ = 0;
  std::vector<glm::vec3> pos_, prev_, anchor_;
  std::vector<float> invMass_;
  std::vector<int> pinned_;
  std::vector<Constraint> constraints_;  // the neighbour links, then the bend links
  size_t bendStart_ = 0;
  std::vector<uint32_t> triangles_;
  float lastMotion_ = 0.0f;
};

}  // namespace zen
