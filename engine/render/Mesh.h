#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace zen {

// Triangle mesh data: one entry per vertex in each attribute list (colours may be left
// empty: white), three indices per triangle (a, b, c) with cross(b - a, c - a) pointing
// to the front side.
// Shared between renderers through std::shared_ptr; a backend uploads it once and again
// only after MarkChanged().
class Mesh {
 public:
  Mesh();

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }

  // Unique for the life of the process; a backend keys its cache on it.
  uint64_t Id() const { return id_; }
  // Bumped by MarkChanged: the backend re-uploads a mesh whose version moved.
  uint32_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // Axis-aligned bounds of the positions; both zero for an empty mesh.
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;
  // Every attribute list matches the vertex count (colours may be empty) and every
  // index is in range and the index count is a multiple of three.
  bool IsValid() const;
  // Appends another mesh placed by `transform` (normals follow it).
  void Append(const Mesh& other, const glm::mat4& transform);

  // Facts the renderer asks every frame, worked out once per version (MarkChanged).
  struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
  };
  const Bounds& LocalBounds() const;
  // Each triangle's three normals agree (planes, boxes, flat-shaded figures): lighting per
  // vertex then gives exactly what lighting per pixel gives.
  bool HasFlatFaces() const;

 private:
  void RefreshFacts() const;

  uint64_t id_;
  uint32_t version_ = 0;
  mutable uint32_t factsVersion_ = 0;
  mutable size_t factsVertices_ = 0, factsIndices_ = 0;
  mutable bool factsKnown_ = false;
  mutable Bounds bounds_;
  mutable bool flatFaces_ = false;
};

}  // namespace zen
