/*
 * Dresses goal targets and grass arrows by hanging child objects with a mesh and a material under
 * the object they are given. Meshes are built once in statics and shared, while the bonus
 * materials are made afresh on each call because their tint depends on the tag. DressBonus and
 * DressArrow work on an object that already exists; AimArrow returns a template that dresses its
 * own root. Both arrows use the same ArrowMesh and differ in colour, scale and offset.
 */
#include "content/looks/FieldMarkLook.h"

#include <cmath>

#include "content/looks/BallLook.h"
#include "content/looks/MeshBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

namespace zentoro {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A ring round the z axis (its hole faces the kicker): `radius` to the middle of its tube.
std::shared_ptr<zen::Mesh> Torus(float radius, float tube, int segments, int sides) {
  auto m = std::make_shared<zen::Mesh>();
  // Both loops run one step past the full turn, so the seam has two sets of vertices and the
  // texture coordinates can reach 1 there instead of jumping back to 0. The hoop, with 32 segments
  // and 10 sides, gets 33 * 11 = 363 vertices.
  for (int i = 0; i <= segments; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 centre(radius * std::cos(a), radius * std::sin(a), 0.0f);
    const glm::vec3 out(std::cos(a), std::sin(a), 0.0f);
    for (int j = 0; j <= sides; ++j) {
      const float b = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
      // `out` and z are perpendicular unit vectors, so n has length 1 and serves both as the
      // normal and as the offset from the tube's middle.
      const glm::vec3 n = out * std::cos(b) + glm::vec3(0, 0, 1) * std::sin(b);
      m->positions.push_back(centre + n * tube);
      m->normals.push_back(n);
      m->uvs.push_back({static_cast<float>(i) / segments, static_cast<float>(j) / sides});
    }
  }
  // Vertices per ring, the doubled one included. With 10 sides a row is 11, so i = 2, j = 3 is
  // vertex 25 and its neighbour on the next ring is 36.
  const uint32_t row = static_cast<uint32_t>(sides + 1);
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const uint32_t p = static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j);
      m->indices.insert(m->indices.end(), {p, p + 1, p + row, p + 1, p + row + 1, p + row});
    }
  return m;
}

zen::SceneObject& Part(zen::SceneObject& parent, const char* name, std::shared_ptr<zen::Mesh> mesh,
                       std::shared_ptr<zen::Material> material) {
  zen::SceneObject& o = parent.GetScene()->CreateObject(name, &parent.transform);
  o.AddComponent<zen::MeshFilter>(std::move(mesh));
  o.AddComponent<zen::MeshRenderer>(std::move(material));
  return o;
}

// `clear` switches on blending and both sides together, so a thin pane shows from the front and
// from behind.
std::shared_ptr<zen::Material> Glowing(glm::vec4 colour, float glow, bool clear = false) {
  auto m = std::make_shared<zen::Material>(colour);
  m->SetFloat("_Glow", glow);
  m->transparent = clear;
  m->doubleSided = clear;
  return m;
}

}  // namespace

void FieldMarkLook::DressBonus(zen::SceneObject& target, zen::SceneTag tag) {
  // Any tag other than BonusBall gets the cyan hoop and the clock.
  const bool ball = tag == tags::BonusBall;
  const glm::vec3 tint = ball ? glm::vec3(1.0f, 0.78f, 0.1f) : glm::vec3(0.15f, 0.85f, 1.0f);
  // A glowing hoop to shoot through, as wide as the target, with a faint pane in it and a
  // sign of what it gives: a ball, or a clock face.
  static const auto hoop = Torus(0.36f, 0.05f, 32, 10);
  // The quarter turn about x brings the y axis onto z, so the pane fills the hoop. Its radius of
  // 0.33 passes the hoop's inner edge at 0.36 - 0.05 = 0.31, which hides the rim inside the tube.
  static const auto pane = [] {
    auto disc = std::make_shared<zen::Mesh>();
    disc->Append(*zen::MeshFactory::Disc(0.33f, 28),
                 glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));
    return disc;
  }();
  Part(target, "BonusLook", hoop, Glowing(glm::vec4(tint, 1.0f), 0.7f));
  Part(target, "BonusPane", pane, Glowing(glm::vec4(tint, 0.22f), 0.4f, true));
  if (ball) {
    static const auto sign = zen::MeshFactory::Sphere(0.15f, 16, 12);
    zen::SceneObject& core = Part(target, "BonusCore", sign, BallLook::Materials()[0]);
    core.transform.SetLocalEulerAngles({20, 30, 0});
  } else {
    static const auto face = zen::MeshFactory::Cylinder(0.17f, 0.04f, 24);
    zen::SceneObject& core =
        Part(target, "BonusCore", face, Glowing(glm::vec4(0.97f, 0.97f, 1.0f, 1.0f), 0.3f));
    core.transform.SetLocalEulerAngles({90, 0, 0});  // the face towards the kicker
    static const auto hand = zen::MeshFactory::Box({1, 1, 1});
    const auto dark = Glowing(glm::vec4(0.1f, 0.12f, 0.2f, 1.0f), 0.0f);
    const struct { float angle, length; } hands[] = {{0.0f, 0.13f}, {-110.0f, 0.09f}};
    for (const auto& h : hands) {
      zen::SceneObject& arm = Part(target, "ClockHand", hand, dark);
      const glm::quat turn = glm::angleAxis(glm::radians(h.angle), glm::vec3(0, 0, 1));
      arm.transform.SetLocalRotation(turn);
      // Half the length along the turned y axis keeps the inner end at the centre: the 0.13 hand
      // spans 0 to 0.13. In depth it runs from -0.03 to -0.02, just in front of the face, whose
      // half thickness is 0.02.
      arm.transform.SetLocalPosition(turn * glm::vec3(0.0f, h.length / 2.0f, -0.025f));
      arm.transform.SetLocalScale({0.025f, h.length, 0.01f});
    }
  }
}

namespace {

std::shared_ptr<zen::Mesh> ArrowMesh() {
  static const auto mesh = [] {
    // Shaft and head in the xz plane, pointing +z, a hair above the grass.
    auto m = std::make_shared<zen::Mesh>();
    const glm::vec3 n(0, 1, 0);
    // The first four points are the shaft, 0.12 wide and 0.6 long; the last three are the head,
    // 0.36 wide with its tip at 0.95.
    const glm::vec3 p[] = {{-0.06f, 0, 0},    {0.06f, 0, 0},    {0.06f, 0, 0.6f}, {-0.06f, 0, 0.6f},
                           {-0.18f, 0, 0.6f}, {0.18f, 0, 0.6f}, {0, 0, 0.95f}};
    for (const glm::vec3& q : p) {
      m->positions.push_back(q);
      m->normals.push_back(n);
      m->uvs.push_back({q.x, q.z});
    }
    // Two triangles for the shaft and one for the head, counter-clockwise seen from above to agree
    // with the upward normal.
    m->indices = {0, 3, 2, 0, 2, 1, 4, 6, 5};
    return m;
  }();
  return mesh;
}

std::shared_ptr<zen::Material> ArrowMaterial(glm::vec4 colour) {
  auto m = std::make_shared<zen::Material>(colour);
  m->transparent = true;
  m->unlit = true;
  m->doubleSided = true;
  return m;
}

}  // namespace

void FieldMarkLook::DressArrow(zen::SceneObject& arrow) {
  static const auto material = ArrowMaterial({1.0f, 0.9f, 0.2f, 0.85f});
  zen::SceneObject& look = arrow.GetScene()->CreateObject("ArrowLook", &arrow.transform);
  look.AddComponent<zen::MeshFilter>(ArrowMesh());
  look.AddComponent<zen::MeshRenderer>(material);
}

zen::TemplateRef FieldMarkLook::AimArrow(glm::quat rotation) {
  static const auto material = ArrowMaterial({1.0f, 1.0f, 1.0f, 0.9f});
  // The rotation differs from call to call, so the template is made each time and not kept in a
  // static. It is captured by value because the recipe outlives this call.
  return zen::MakeTemplate("AimArrow", [rotation](zen::SceneObject& root) {
    root.transform.SetRotation(rotation);
    zen::SceneObject& look = root.GetScene()->CreateObject("ArrowLook", &root.transform);
    // This offset is local, so it follows the root's rotation. With the scale of 1.3 the arrow
    // runs from 0.35 to 0.35 + 0.95 * 1.3 = 1.585 ahead of the root.
    look.transform.SetLocalPosition({0.0f, 0.01f, 0.35f});
    look.transform.SetLocalScale(glm::vec3(1.3f));
    look.AddComponent<zen::MeshFilter>(ArrowMesh());
    look.AddComponent<zen::MeshRenderer>(material);
  });
}

}  // namespace zentoro
