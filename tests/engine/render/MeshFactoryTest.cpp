#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"

namespace zen {
namespace {

// Welds vertices by position (uv seams duplicate them) and checks that every directed
// edge has its opposite exactly once: a closed surface with consistent winding.
bool IsClosed(const Mesh& m, std::string* why) {
  std::map<std::tuple<long, long, long>, int> weld;
  std::vector<int> id(m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    // Rounding to steps of 0.0001 lets seam vertices that differ by float noise share a key: 0.11
    // becomes 1100. Parts of a mesh finer than that step would be welded together too.
    glm::vec3 p = m.positions[i] * 1e4f;
    auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
    // An existing key keeps its first id, and a new one gets the map's size before insertion, so
    // ids run 0, 1, 2 without gaps.
    auto [it, fresh] = weld.emplace(key, static_cast<int>(weld.size()));
    id[i] = it->second;
  }
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    int v[3] = {id[m.indices[t]], id[m.indices[t + 1]], id[m.indices[t + 2]]};
    // Two corners welded into one would give an edge from a vertex to itself, so a sphere's poles
    // must be built without such collapsed triangles.
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
      *why = "degenerate triangle " + std::to_string(t / 3);
      return false;
    }
    // Triangle 0, 1, 2 counts the edges 0-1, 1-2 and 2-0. A neighbour across 0-1 with the same
    // winding runs it as 1-0.
    for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
  }
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    // A missing opposite means a hole. A count of 2 means a flipped neighbour or more than two
    // triangles on one edge. A mesh without triangles has no edges and passes, so the caller
    // checks the triangle count itself.
    if (n != 1 || back == edges.end() || back->second != 1) {
      *why = "edge " + std::to_string(e.first) + "-" + std::to_string(e.second) + " used " +
             std::to_string(n) + " times, opposite " +
             std::to_string(back == edges.end() ? 0 : back->second);
      return false;
    }
  }
  return true;
}

struct SolidCase {
  const char* name;
  // A function rather than a mesh, so the mesh is built when its test runs and not while the cases
  // are being registered.
  std::function<std::shared_ptr<Mesh>()> make;
  glm::vec3 halfExtent;
};

class SolidMeshTest : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidMeshTest, IsClosedOutwardAndSized) {
  const SolidCase& c = GetParam();
  auto m = c.make();
  ASSERT_TRUE(m->IsValid());
  ASSERT_GT(m->TriangleCount(), 4u);
  std::string why;
  EXPECT_TRUE(IsClosed(*m, &why)) << why;
  // Centred convex solids: every face points away from the centre, and the vertex
  // normals agree with the faces they belong to.
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    glm::vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]],
              cc = m->positions[m->indices[t + 2]];
    // The cross product follows the winding by the right-hand rule, and its length is twice the
    // triangle's area. For a convex solid around the origin, the centroid itself serves as the
    // outward direction.
    glm::vec3 n = glm::cross(b - a, cc - a);
    // A sliver this thin has no dependable direction to compare.
    if (glm::length(n) < 1e-9f) continue;
    glm::vec3 centroid = (a + b + cc) / 3.0f;
    EXPECT_GT(glm::dot(n, centroid), 0.0f) << c.name << " triangle " << t / 3;
    EXPECT_GT(glm::dot(n, m->normals[m->indices[t]]), 0.0f) << c.name << " triangle " << t / 3;
  }
  for (const glm::vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  glm::vec3 lo = m->BoundsMin(), hi = m->BoundsMax();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(hi[k], c.halfExtent[k], 1e-4f) << c.name << " axis " << k;
    EXPECT_NEAR(lo[k], -c.halfExtent[k], 1e-4f) << c.name << " axis " << k;
  }
}

// The expected half extents follow from the arguments: a box of {2, 1, 4} gives {1, 0.5, 2}. A
// capsule's length includes its caps, so 1.8 gives 0.9 on y.
INSTANTIATE_TEST_SUITE_P(
    Solids, SolidMeshTest,
    ::testing::Values(SolidCase{"sphere",
                                [] { return MeshFactory::Sphere(0.11f, 16, 12); },
                                {0.11f, 0.11f, 0.11f}},
                      SolidCase{"capsule",
                                [] { return MeshFactory::Capsule(0.3f, 1.8f, 12, 4); },
                                {0.3f, 0.9f, 0.3f}},
                      // A capsule no longer than its width is a sphere.
                      SolidCase{"short capsule",
                                [] { return MeshFactory::Capsule(0.5f, 0.6f, 8, 3); },
                                {0.5f, 0.5f, 0.5f}},
                      SolidCase{"box",
                                [] {
                                  return MeshFactory::Box({2, 1, 4});
                                },
                                {1, 0.5f, 2}},
                      SolidCase{"cylinder",
                                [] { return MeshFactory::Cylinder(0.06f, 2.44f, 12); },
                                {0.06f, 1.22f, 0.06f}}),
    [](const auto& info) {
      // gtest does not accept spaces in parameter names, so "short capsule" becomes
      // "short_capsule". The names must also stay unique within the suite.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(MeshFactory, DomeIsTheUpperHalfOfTheSphere) {
  // A sky dome drawn in place of a sphere must look the same above the horizon: the same
  // vertices, and v running from the rim to the pole as the sphere's upper half maps it.
  auto dome = MeshFactory::Dome(450, 24, 6);
  auto sphere = MeshFactory::Sphere(450, 24, 12);
  ASSERT_TRUE(dome->IsValid());
  const size_t row = 25, upper = row * 6;  // 24 segments and the seam; the equator's row
  ASSERT_EQ(dome->positions.size(), row * 7);
  for (size_t i = 0; i < dome->positions.size(); ++i) {
    EXPECT_NEAR(glm::length(dome->positions[i] - sphere->positions[upper + i]), 0.0f, 1e-3f) << i;
    EXPECT_NEAR(dome->uvs[i].y, 2 * sphere->uvs[upper + i].y - 1, 1e-5f) << i;
    EXPECT_NEAR(dome->uvs[i].x, sphere->uvs[upper + i].x, 1e-6f) << i;
  }
  EXPECT_NEAR(dome->BoundsMin().y, 0.0f, 1e-4f);
  EXPECT_NEAR(dome->BoundsMax().y, 450.0f, 1e-3f);
  for (size_t t = 0; t + 2 < dome->indices.size(); t += 3) {
    glm::vec3 a = dome->positions[dome->indices[t]], b = dome->positions[dome->indices[t + 1]],
              c = dome->positions[dome->indices[t + 2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t / 3;
  }
}

TEST(MeshFactory, GoalFrameBarsStandAroundTheMouth) {
  // The frame is a union of closed bars (cylinders, checked above) that overlap at the
  // joints, so it is checked by where it reaches.
  auto m = MeshFactory::GoalFrame(7.32f, 2.44f, 2.0f, 0.06f);
  ASSERT_TRUE(m->IsValid());
  // Nothing inside the mouth in front: the goal line between the posts stays clear.
  for (const glm::vec3& p : m->positions) {
    // Picks vertices near the goal line, above any bar on the ground and below the crossbar. What
    // is left may only belong to the posts, beyond 7.32 / 2 = 3.66 on either side.
    if (std::fabs(p.z) < 0.07f && p.y > 0.07f && p.y < 2.44f) {
      EXPECT_GT(std::fabs(p.x), 3.66f);
    }
  }
  // The posts stand outside the 7.32 m mouth, the bar on top of 2.44 m, net frame behind.
  EXPECT_NEAR(m->BoundsMax().x, 7.32f / 2 + 0.12f, 0.07f);
  EXPECT_NEAR(m->BoundsMax().y, 2.44f + 0.12f, 0.07f);
  EXPECT_NEAR(m->BoundsMin().y, 0.0f, 0.07f);
  EXPECT_NEAR(m->BoundsMax().z, 2.0f, 0.05f);
  // The front bars are centred on z = 0, so they reach one bar radius, 0.06, ahead of the goal
  // line.
  EXPECT_NEAR(m->BoundsMin().z, -0.06f, 0.01f);
}

TEST(MeshFactory, FlatMeshesFaceTheirSide) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 facing;
    // A grid needs one more vertex than cells along each side: 4 x 5 cells give 5 * 6 = 30, and 12
    // x 6 give 13 * 7 = 91.
    size_t vertices;
  };
  const Case cases[] = {
      {"plane", MeshFactory::Plane(10, 20, 4, 5), {0, 1, 0}, 5 * 6},
      {"disc", MeshFactory::Disc(0.3f, 12), {0, 1, 0}, 14},
      {"quad", MeshFactory::Quad(), {0, 0, -1}, 4},
      {"net", MeshFactory::NetGrid(7.32f, 2.44f, 12, 6), {0, 0, -1}, 13 * 7},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.mesh->IsValid()) << c.name;
    EXPECT_EQ(c.mesh->VertexCount(), c.vertices) << c.name;
    for (size_t t = 0; t + 2 < c.mesh->indices.size(); t += 3) {
      const auto& p = c.mesh->positions;
      const auto& i = c.mesh->indices;
      glm::vec3 n = glm::cross(p[i[t + 1]] - p[i[t]], p[i[t + 2]] - p[i[t]]);
      EXPECT_GT(glm::dot(n, c.facing), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
}

TEST(MeshFactory, NetGridVerticesAreInRowOrderWithCellUvs) {
  auto m = MeshFactory::NetGrid(6.0f, 2.0f, 3, 2);
  // Vertex (i, j) at j * (cellsX + 1) + i.
  EXPECT_EQ(m->positions[0], glm::vec3(-3, 0, 0));
  EXPECT_EQ(m->positions[3], glm::vec3(3, 0, 0));
  // Three cells across 6 units put the columns at x = -3, -1, 1 and 3, four vertices a row. Index
  // 9 is therefore the second vertex of the top row, and index 11 its last, where the uv counts
  // whole cells: (3, 2).
  EXPECT_NEAR(m->positions[2 * 4 + 1].x, -1.0f, 1e-5f);
  EXPECT_NEAR(m->positions[2 * 4 + 1].y, 2.0f, 1e-5f);
  EXPECT_EQ(m->uvs[2 * 4 + 3], glm::vec2(3, 2));
}

TEST(Mesh, InvalidIndicesAndAttributeCountsAreCaught) {
  auto m = MeshFactory::Box({1, 1, 1});
  EXPECT_TRUE(m->IsValid());
  // Equal to the vertex count, this index is one past the last valid vertex.
  m->indices.push_back(static_cast<uint32_t>(m->VertexCount()));
  EXPECT_FALSE(m->IsValid());
  // Starts from a fresh box, so that only the missing uv can make it invalid.
  m = MeshFactory::Box({1, 1, 1});
  m->uvs.pop_back();
  EXPECT_FALSE(m->IsValid());
}

TEST(Mesh, AppendPlacesTheOtherMeshAndBumpsTheVersion) {
  Mesh m;
  auto box = MeshFactory::Box({1, 1, 1});
  uint32_t v = m.Version();
  glm::mat4 t(1.0f);
  // glm matrices are stored by column, so column 3 holds the translation. A unit box moved to x =
  // 10 starts at 10 - 0.5 = 9.5.
  t[3] = glm::vec4(10, 0, 0, 1);
  m.Append(*box, t);
  EXPECT_GT(m.Version(), v);
  EXPECT_EQ(m.VertexCount(), box->VertexCount());
  EXPECT_NEAR(m.BoundsMin().x, 9.5f, 1e-5f);
  EXPECT_TRUE(m.IsValid());
}

}  // namespace
}  // namespace zen
