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
  glm::vec4 tint = ball ? glm::vec4(1.0f, 0.8f, 0.15f, 0.6f) : glm::vec4(0.2f, 0.9f, 1.0f, 0.6f);
  zen::Scene& scene = *target.GetScene();
  // A glowing shell with a bright core, on a white disc that rings it from the kicker's side,
  // so it stands out against the net, the crowd and the shirts from 30 m.
  zen::SceneObject& ring = scene.CreateObject("BonusRing", &target.transform);
  ring.AddComponent<zen::MeshFilter>(zen::MeshFactory::Disc(0.44f, 28));
  ring.transform.SetLocalPosition({0.0f, 0.0f, 0.06f});
  ring.transform.SetLocalEulerAngles({90, 0, 0});  // facing the ball
  auto ringMat = std::make_shared<zen::Material>(glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
  ringMat->transparent = true;
  ringMat->unlit = true;
  ringMat->doubleSided = true;
  ring.AddComponent<zen::MeshRenderer>(ringMat);
  zen::SceneObject& shell = scene.CreateObject("BonusLook", &target.transform);
  shell.AddComponent<zen::MeshFilter>(zen::MeshFactory::Sphere(0.4f, 18, 12));
  auto shellMat = std::make_shared<zen::Material>(tint);
  shellMat->transparent = true;
  shellMat->SetFloat("_Glow", 0.55f);
  shell.AddComponent<zen::MeshRenderer>(shellMat);
  zen::SceneObject& core = scene.CreateObject("BonusCore", &target.transform);
  core.AddComponent<zen::MeshFilter>(ball ? zen::MeshFactory::Sphere(0.2f, 14, 10)
                                          : zen::MeshFactory::Cylinder(0.2f, 0.06f, 16));
  if (!ball) core.transform.SetLocalEulerAngles({90, 0, 0});  // a clock face towards the kicker
  auto coreMat = std::make_shared<zen::Material>(glm::vec4(glm::vec3(tint), 1.0f));
  coreMat->SetFloat("_Glow", 0.9f);
  core.AddComponent<zen::MeshRenderer>(coreMat);
}

void FieldMarkLook::DressArrow(zen::SceneObject& arrow) {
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
  static const auto material = [] {
    auto m = std::make_shared<zen::Material>(glm::vec4(1.0f, 0.9f, 0.2f, 0.85f));
    m->transparent = true;
    m->unlit = true;
    m->doubleSided = true;
    return m;
  }();
  zen::SceneObject& look = arrow.GetScene()->CreateObject("ArrowLook", &arrow.transform);
  look.AddComponent<zen::MeshFilter>(mesh);
  look.AddComponent<zen::MeshRenderer>(material);
}

}  // namespace zentoro
