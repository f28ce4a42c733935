#include "content/looks/FieldMarkLook.h"

#include "content/looks/MeshBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace zentoro {

void FieldMarkLook::DressBonus(zen::SceneObject& target, std::string_view tag) {
  bool ball = tag == "BonusBall";
  glm::vec4 tint = ball ? glm::vec4(1.0f, 0.8f, 0.15f, 0.45f) : glm::vec4(0.2f, 0.9f, 1.0f, 0.45f);
  zen::Scene& scene = *target.GetScene();
  // A clear shell with a bright core.
  zen::SceneObject& shell = scene.CreateObject("BonusLook", &target.transform);
  shell.AddComponent<zen::MeshFilter>(zen::MeshFactory::Sphere(0.4f, 18, 12));
  auto shellMat = std::make_shared<zen::Material>(tint);
  shellMat->transparent = true;
  shellMat->SetFloat("_Glow", 0.3f);
  shell.AddComponent<zen::MeshRenderer>(shellMat);
  zen::SceneObject& core = scene.CreateObject("BonusCore", &target.transform);
  core.AddComponent<zen::MeshFilter>(ball ? zen::MeshFactory::Sphere(0.16f, 14, 10)
                                          : zen::MeshFactory::Cylinder(0.16f, 0.06f, 16));
  if (!ball) core.transform.SetLocalEulerAngles({90, 0, 0});  // a clock face towards the kicker
  auto coreMat = std::make_shared<zen::Material>(glm::vec4(glm::vec3(tint), 1.0f));
  coreMat->SetFloat("_Glow", 0.6f);
  core.AddComponent<zen::MeshRenderer>(coreMat);
}

namespace {

std::shared_ptr<zen::Mesh> ArrowMesh() {
  static const auto mesh = [] {
    // Shaft and head in the xz plane, pointing +z, a hair above the grass.
    auto m = std::make_shared<zen::Mesh>();
    const glm::vec3 n(0, 1, 0);
    const glm::vec3 p[] = {{-0.06f, 0, 0},    {0.06f, 0, 0},    {0.06f, 0, 0.6f}, {-0.06f, 0, 0.6f},
                           {-0.18f, 0, 0.6f}, {0.18f, 0, 0.6f}, {0, 0, 0.95f}};
    for (const glm::vec3& q : p) {
      m->positions.push_back(q);
      m->normals.push_back(n);
      m->uvs.push_back({q.x, q.z});
    }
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
  return zen::MakeTemplate("AimArrow", [rotation](zen::SceneObject& root) {
    root.transform.SetRotation(rotation);
    zen::SceneObject& look = root.GetScene()->CreateObject("ArrowLook", &root.transform);
    look.transform.SetLocalPosition({0.0f, 0.01f, 0.35f});
    look.transform.SetLocalScale(glm::vec3(1.3f));
    look.AddComponent<zen::MeshFilter>(ArrowMesh());
    look.AddComponent<zen::MeshRenderer>(material);
  });
}

}  // namespace zentoro
