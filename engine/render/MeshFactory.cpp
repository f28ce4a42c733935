/*
 * Builds triangle meshes for simple solids, flat surfaces and a goal. Round shapes give an outline
 * of (radius, y) points to Revolve, which spins it about the y axis; boxes and quads come from
 * AddQuad, while flat grids and the disc write their vertices directly. The goal frame works one
 * level higher: AddBar makes a cylinder for each bar, turns it into place and appends it. The
 * helpers add to whatever the mesh already holds, so one mesh can collect several pieces. Each
 * factory call returns a new mesh, and nothing is kept between calls.
 */
#include "engine/render/MeshFactory.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Maths.h"

namespace zen {

namespace {

// Surface of revolution about y from a profile of (radius, y) points, bottom to top; the
// first and last points may have radius 0 (poles). The profile carries its own normals.
void Revolve(Mesh& m, const std::vector<glm::vec2>& profile,
             const std::vector<glm::vec2>& profileNormals, int segments) {
  // New indices start after the vertices already present, which lets Cylinder call this three
  // times on one mesh.
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  int rows = static_cast<int>(profile.size());
  float totalLength = 0;
  // Length of the outline up to each row, so that v follows distance, not row number: rows 0, 1
  // and 4 units along get v = 0, 0.25 and 1.
  std::vector<float> along(rows, 0.0f);
  for (int r = 1; r < rows; ++r) {
    totalLength += glm::length(profile[r] - profile[r - 1]);
    along[r] = totalLength;
  }
  for (int r = 0; r < rows; ++r) {
    // Runs to `segments` inclusive: the last column repeats the first one's position with u = 1
    // instead of 0. With a shared column the last segment would run the texture backwards.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), si = std::sin(a);
      m.positions.push_back({profile[r].x * c, profile[r].y, profile[r].x * si});
      m.normals.push_back(glm::normalize(
          glm::vec3(profileNormals[r].x * c, profileNormals[r].y, profileNormals[r].x * si)));
      m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                       totalLength > 0 ? along[r] / totalLength : 0.0f});
    }
  }
  int stride = segments + 1;
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      // a and b lie on row r, c and d next to them on row r + 1. This order faces away from the
      // axis when the profile runs upward, and up when it runs inward, so reversing a profile
      // turns its surface inside out.
      uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Rows at a pole (radius 0) give one triangle per segment instead of two.
      bool bottomPole = profile[r].x == 0.0f;
      // Compared exactly: a radius of 1e-8 is no pole, so callers must store a true 0.
      bool topPole = profile[r + 1].x == 0.0f;
      // At a bottom pole a and b are the same point, and this triangle would have no area; at a
      // top pole the same holds for c and d.
      if (!bottomPole) {
        m.indices.insert(m.indices.end(), {a, d, b});
      }
      if (!topPole) {
        m.indices.insert(m.indices.end(), {a, c, d});
      }
    }
  }
}

// u runs along du and v along dv. Each quad owns its four vertices, so adjoining quads keep their
// own normals and a hard edge. `normal` is stored as given and should have unit length.
void AddQuad(Mesh& m, glm::vec3 origin, glm::vec3 du, glm::vec3 dv, glm::vec3 normal) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {origin, origin + du, origin + du + dv, origin + dv});
  m.normals.insert(m.normals.end(), 4, normal);
  m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Wound so that the triangle's cross product points along `normal`.
  if (glm::dot(glm::cross(du, dv), normal) >= 0)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A cylinder from a to b in world space, appended to m.
void AddBar(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, int segments) {
  glm::vec3 axis = b - a;
  float length = glm::length(axis);
  // Must come before the division by length; a bar without length adds nothing.
  if (length < 1e-6f) return;
  auto cyl = MeshFactory::Cylinder(radius, length, segments);
  glm::vec3 dir = axis / length;
  glm::vec3 up(0, 1, 0);
  glm::mat4 rot(1.0f);
  // Cosine of the angle between the cylinder's y axis and the bar. Near 1 (within about 0.8
  // degrees) the bar stays upright, and near -1 it takes a half turn about x, because there the
  // cross product is too short to give an axis. A bar along +z has d = 0 and turns 90 degrees
  // about +x.
  float d = glm::dot(up, dir);
  if (d < 0.9999f) {
    if (d < -0.9999f)
      rot = glm::rotate(glm::mat4(1.0f), kPi, glm::vec3(1, 0, 0));
    else
      rot = glm::rotate(glm::mat4(1.0f), std::acos(d), glm::normalize(glm::cross(up, dir)));
  }
  // The cylinder is centred on the origin, so it is turned first and then moved to the bar's
  // midpoint.
  glm::mat4 t = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * rot;
  m.Append(*cyl, t);
}

}  // namespace

// Rows go from pole to pole: 4 rings give -90, -45, 0, 45 and 90 degrees. With 1 ring both rows
// are poles and no triangle results.
std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    glm::vec2 n(std::cos(phi), std::sin(phi));
    // The cosine of a float quarter turn is not exactly 0, and Revolve would miss the pole.
    if (r == 0 || r == rings) n.x = 0;
    normals.push_back(n);
    profile.push_back(n * radius);
  }
  Revolve(*m, profile, normals, segments);
  return m;
}

// The rim at y = 0 stays open, and the front sides face outward.
std::shared_ptr<Mesh> MeshFactory::Dome(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
    glm::vec2 n(r == rings ? 0.0f : std::cos(phi), std::sin(phi));
    normals.push_back(n);
    profile.push_back(n * radius);
  }
  Revolve(*m, profile, normals, segments);
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
  auto m = std::make_shared<Mesh>();
  // `height` includes the caps: radius 0.5 and height 2 give half = 0.5, with poles at y = -1 and
  // 1. A height below twice the radius gives a full sphere, taller than asked.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole first
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
    glm::vec2 n(r == 0 ? 0.0f : std::cos(phi), std::sin(phi));
    normals.push_back(n);
    profile.push_back(glm::vec2(n.x * radius, n.y * radius - half));
  }
  // With no straight part the two equators coincide: the top cap starts above it.
  for (int r = half > 0 ? 0 : 1; r <= capRings; ++r) {  // top cap, equator first
    float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
    glm::vec2 n(r == capRings ? 0.0f : std::cos(phi), std::sin(phi));
    normals.push_back(n);
    profile.push_back(glm::vec2(n.x * radius, n.y * radius + half));
  }
  // Revolve makes the straight side by joining the two equator rows.
  Revolve(*m, profile, normals, segments);
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
  auto m = std::make_shared<Mesh>();
  glm::vec3 h = size * 0.5f;
  AddQuad(*m, {-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1});
  AddQuad(*m, {h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
  AddQuad(*m, {h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {1, 0, 0});
  AddQuad(*m, {-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {-1, 0, 0});
  AddQuad(*m, {-h.x, h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, 1, 0});
  AddQuad(*m, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, -1, 0});
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  // Side with its own ring normals, and flat caps with theirs (hard edges).
  Revolve(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  // Caps: rim to centre on top, centre to rim below, so both face outward.
  Revolve(*m, {{radius, h}, {0, h}}, {{0, 1}, {0, 1}}, segments);
  Revolve(*m, {{0, -h}, {radius, -h}}, {{0, -1}, {0, -1}}, segments);
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int cellsX, int cellsZ,
                                         glm::vec2 uvRepeat) {
  auto m = std::make_shared<Mesh>();
  // Zero or negative counts become one cell, which also keeps the divisions below defined.
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(cellsX);
      float v = static_cast<float>(j) / static_cast<float>(cellsZ);
      m->positions.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
      m->normals.push_back({0, 1, 0});
      m->uvs.push_back({u * uvRepeat.x, v * uvRepeat.y});
    }
  }
  uint32_t stride = static_cast<uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsZ; ++j) {
    for (int i = 0; i < cellsX; ++i) {
      // With 2 cells across, stride is 3 and the first cell has a = 0, b = 1, c = 3, d = 4. c lies
      // towards +z, so both triangles face up.
      uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
      m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
    }
  }
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Disc(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  m->positions.push_back({0, 0, 0});
  m->normals.push_back({0, 1, 0});
  m->uvs.push_back({0.5f, 0.5f});
  // Rim point s is vertex s + 1, after the centre. The extra point closes the circle, so the last
  // triangle needs no wrap-around.
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m->positions.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    m->normals.push_back({0, 1, 0});
    m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s)
    m->indices.insert(m->indices.end(),
                      {0u, static_cast<uint32_t>(s + 2), static_cast<uint32_t>(s + 1)});
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Quad() {
  auto m = std::make_shared<Mesh>();
  // cross(du, dv) points to +z here, so AddQuad takes its reversed winding to face -z.
  AddQuad(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

std::shared_ptr<Mesh> MeshFactory::GoalFrame(float width, float height, float depth,
                                             float postRadius) {
  auto m = std::make_shared<Mesh>();
  // The offsets keep the opening clear: width 7, height 2 and radius 0.05 put the post axes at
  // 3.55 and the crossbar's at 2.05, leaving inner faces at 3.5 and 2.
  float x = width * 0.5f + postRadius;
  float y = height + postRadius;
  int seg = 10;
  AddBar(*m, {-x, 0, 0}, {-x, y, 0}, postRadius, seg);
  AddBar(*m, {x, 0, 0}, {x, y, 0}, postRadius, seg);
  // Reaches one radius past the post axes, flush with their outer sides.
  AddBar(*m, {-x - postRadius, y, 0}, {x + postRadius, y, 0}, postRadius, seg);
  // The back frame: thin bars from the crossbar back and down to the ground.
  float thin = postRadius * 0.35f;
  float backY = height * 0.55f;
  for (float side : {-x, x}) {
    AddBar(*m, {side, y, 0}, {side, backY, depth}, thin, 6);
    AddBar(*m, {side, backY, depth}, {side, 0, depth}, thin, 6);
    AddBar(*m, {side, 0, 0}, {side, 0, depth}, thin, 6);
  }
  AddBar(*m, {-x, backY, depth}, {x, backY, depth}, thin, 6);
  AddBar(*m, {-x, 0, depth}, {x, 0, depth}, thin, 6);
  return m;
}

std::shared_ptr<Mesh> MeshFactory::NetGrid(float width, float height, int cellsX, int cellsY) {
  auto m = std::make_shared<Mesh>();
  cellsX = std::max(1, cellsX);
  cellsY = std::max(1, cellsY);
  for (int j = 0; j <= cellsY; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(cellsX);
      float v = static_cast<float>(j) / static_cast<float>(cellsY);
      m->positions.push_back({(u - 0.5f) * width, v * height, 0.0f});
      m->normals.push_back({0, 0, -1});
      // Counts cells, so a texture showing one cell repeats once in each, provided it wraps.
      m->uvs.push_back({static_cast<float>(i), static_cast<float>(j)});
    }
  }
  uint32_t stride = static_cast<uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsY; ++j) {
    for (int i = 0; i < cellsX; ++i) {
      uint32_t a = j * stride + i, b = a + 1, c = a + stride, d = c + 1;
      // Counter-clockwise seen from -z.
      m->indices.insert(m->indices.end(), {a, d, b, a, c, d});
    }
  }
  return m;
}

}  // namespace zen
