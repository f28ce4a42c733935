/*
 * Computes normals, bounds and flatness from vertex lists that callers fill directly, and merges
 * meshes. Bounds and flatness are cached against the version and the list sizes. Append bumps the
 * version itself, but after an edit that keeps the sizes, RecalculateNormals included, the caller
 * must call MarkChanged or the cached facts stay as they were.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace zen {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

// Indices are used unchecked, so each must be below the vertex count; IsValid tests that.
void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left unnormalised: its length is twice the triangle's area, so larger triangles weigh more
    // in the sum.
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    float len = glm::length(n);
    // Vertices in no triangle, or whose normals cancel out, get straight up instead of a division
    // by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
}

glm::vec3 Mesh::BoundsMin() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 m = positions[0];
  for (const glm::vec3& p : positions) m = glm::min(m, p);
  return m;
}

glm::vec3 Mesh::BoundsMax() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 m = positions[0];
  for (const glm::vec3& p : positions) m = glm::max(m, p);
  return m;
}

void Mesh::RefreshFacts() const {
  // The version says when the mesh changed; the sizes catch a mesh still being filled in.
  if (factsKnown_ && factsVersion_ == version_ && factsVertices_ == positions.size() &&
      factsIndices_ == indices.size())
    return;
  factsKnown_ = true;
  factsVersion_ = version_;
  factsVertices_ = positions.size();
  factsIndices_ = indices.size();
  bounds_ = {BoundsMin(), BoundsMax()};
  // Without one normal per vertex the mesh cannot count as flat, and the loop is skipped.
  flatFaces_ = normals.size() == positions.size();
  for (size_t i = 0; flatFaces_ && i + 2 < indices.size(); i += 3) {
    const size_t n = normals.size();
    if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
      flatFaces_ = false;
      break;
    }
    const glm::vec3& a = normals[indices[i]];
    const glm::vec3& b = normals[indices[i + 1]];
    const glm::vec3& c = normals[indices[i + 2]];
    constexpr float kSame = 1e-4f;
    flatFaces_ = glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kSame))) &&
                 glm::all(glm::lessThanEqual(glm::abs(a - c), glm::vec3(kSame)));
  }
}

const Mesh::Bounds& Mesh::LocalBounds() const {
  RefreshFacts();
  return bounds_;
}

bool Mesh::HasFlatFaces() const {
  RefreshFacts();
  return flatFaces_;
}

bool Mesh::IsValid() const {
  size_t n = positions.size();
  if (normals.size() != n || uvs.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  return true;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
  uint32_t base = static_cast<uint32_t>(positions.size());
  // The inverse transpose keeps normals perpendicular under uneven scaling; the matrix must be
  // invertible.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool keepColors = !colors.empty() || !other.colors.empty();
  // Existing vertices become white once either mesh has colours, so the list keeps one entry per
  // vertex.
  if (keepColors && colors.empty()) colors.assign(positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i])
                                               : glm::vec3(0, 1, 0));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    if (keepColors) colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
  }
  // Indices shift past the vertices already here: with 4 present, the other mesh's index 2 becomes
  // 6.
  for (uint32_t i : other.indices) indices.push_back(base + i);
  MarkChanged();
}

}  // namespace zen
