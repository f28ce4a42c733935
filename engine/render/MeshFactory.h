#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace zen {

// Procedural low-poly meshes. Solids are closed; every triangle (a, b, c) is wound so that
// cross(b - a, c - a) points outward. Sizes are in metres; each is centred on its origin
// unless said otherwise.
class MeshFactory {
 public:
  // UV sphere: u around (+x towards +z), v from the bottom pole (0) to the top (1).
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
  // The upper half of a UV sphere (a sky dome): `rings` from the equator (v = 0) to the top
  // pole (v = 1), its vertices those of the upper half of Sphere(radius, segments, 2 * rings).
  static std::shared_ptr<Mesh> Dome(float radius, int segments = 16, int rings = 6);
  // Capsule along y: `height` is the whole length including both caps.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12,
                                       int capRings = 4);
  static std::shared_ptr<Mesh> Box(const glm::vec3& size);
  // Closed cylinder along y.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12);
  // Flat grid on the xz plane facing +y; uvs run 0..uvRepeat across it.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int cellsX = 1, int cellsZ = 1,
                                     glm::vec2 uvRepeat = {1, 1});
  // Flat disc on the xz plane facing +y (blob shadows, markers).
  static std::shared_ptr<Mesh> Disc(float radius, int segments = 20);
  // Quad on the xy plane facing -z, centred, 1 by 1 (billboards).
  static std::shared_ptr<Mesh> Quad();
  // Goal frame: two posts and the crossbar in front (the goal line at z = 0, the mouth
  // facing -z), plus the thin back frame that holds the net, reaching `depth` back (+z).
  // The origin is on the ground at the middle of the goal line. Inner width and height
  // are `width` and `height`.
  static std::shared_ptr<Mesh> GoalFrame(float width, float height, float depth, float postRadius);
  // Net sheet: a grid of cellsX by cellsY cells on the xy plane, x from -width/2 to
  // width/2, y from 0 to height, facing -z. uvs count cells, so a net texture with
  // repeat draws one mesh per cell; vertices are in row order (x fastest) so a cloth can
  // move them: vertex (i, j) is at index j * (cellsX + 1) + i.
  static std::shared_ptr<Mesh> NetGrid(float width, float height, int cellsX, int cellsY);
};

}  // namespace zen
