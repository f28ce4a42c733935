/*
 * Gives ball objects their looks. Meshes and Materials build one list each on first use, indexed
 * by item, and Dress puts a matching pair on an object. BuildPreview dresses a child object and
 * then gives a BallVariator both lists and references to that child's components. DressMarker is
 * separate and draws its own ring texture in code.
 */
#include "content/looks/BallLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/looks/BallPatterns.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "game/field/BallVariator.h"

namespace zentoro {

namespace {
// Must stay equal to the catalogue's kEggBall, or the egg's mesh and its shape part ways.
constexpr int kEggItem = 33;
}

const std::vector<std::shared_ptr<zen::Mesh>>& BallLook::Meshes() {
  static const std::vector<std::shared_ptr<zen::Mesh>> meshes = [] {
    auto sphere = zen::MeshFactory::Sphere(kRadius, 20, 14);
    // The egg: a capsule 0.33 long laid along z.
    auto egg = std::make_shared<zen::Mesh>();
    // The quarter turn about x lays the capsule's long axis, y, along z.
    egg->Append(*zen::MeshFactory::Capsule(kRadius, 0.33f, 20, 6),
                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    // The other 39 entries point to the same sphere, so changing that mesh would change all of
    // them.
    std::vector<std::shared_ptr<zen::Mesh>> list(kItems, sphere);
    list[kEggItem] = egg;
    return list;
  }();
  return meshes;
}

// Shared by whatever shows the item. To alter one object's look, clone the material first, as the
// game icon does.
const std::vector<std::shared_ptr<zen::Material>>& BallLook::Materials() {
  static const std::vector<std::shared_ptr<zen::Material>> materials = [] {
    std::vector<std::shared_ptr<zen::Material>> list;
    for (int i = 0; i < kItems; ++i) {
      auto m = std::make_shared<zen::Material>(glm::vec4(1), BallPatterns::Texture(i));
      m->name = "Ball_" + std::to_string(i);
      if (BallPatterns::Glow(i) > 0.0f) m->SetFloat("_Glow", BallPatterns::Glow(i));
      list.push_back(m);
    }
    return list;
  }();
  return materials;
}

void BallLook::Dress(zen::SceneObject& holder, int item) {
  // Keeps the lookups in range: -1 shows item 0 and 99 shows item 39.
  item = std::clamp(item, 0, kItems - 1);
  auto* filter = holder.GetComponent<zen::MeshFilter>();
  // Existing components are reused, so dressing an object again swaps its look instead of adding a
  // second renderer.
  if (!filter) filter = &holder.AddComponent<zen::MeshFilter>();
  filter->mesh = Meshes()[item];
  auto* r = holder.GetComponent<zen::MeshRenderer>();
  if (!r) r = &holder.AddComponent<zen::MeshRenderer>();
  r->SetSharedMaterial(Materials()[item]);
  r->castShadowBlob = true;
  r->shadowRadius = kRadius * 1.2f;
}

zen::ObjectRef BallLook::BuildPreview(zen::Scene& scene, zen::Transform* parent, int item) {
  zen::SceneObject& root = scene.CreateObject("BallPreview_" + std::to_string(item), parent);
  zen::SceneObject& mesh = scene.CreateObject("BallMesh", &root.transform);
  // Has to come before the references are taken below, because Dress is what adds the filter and
  // renderer to the child.
  Dress(mesh, item);
  auto& variator = root.AddComponent<BallVariator>();
  variator.m_VariatorType = VariatorType::Shop;
  variator.m_ID = item;
  variator.m_BallMeshes = Meshes();
  variator.m_Materials = Materials();
  variator.m_MeshFilter = mesh.GetRef<zen::MeshFilter>();
  variator.m_MeshRenderer = mesh.GetRef<zen::MeshRenderer>();
  return root.Handle();
}

// Adds its components without looking for existing ones, unlike Dress, so it is meant for a bare
// marker.
void BallLook::DressMarker(zen::SceneObject& marker) {
  static const auto ring = [] {
    auto t = std::make_shared<zen::Texture>(64, 64, glm::u8vec4{255, 255, 255, 0});
    t->clampToEdge = true;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Distance from the texture's centre, where 1 is the middle of an edge; corners lie beyond
        // it and stay clear.
        float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
        // Full at 0.8 and fading to nothing at 0.68 and 0.92, which gives soft edges. At 0.86 the
        // strength is 0.5, stored as alpha 110.
        float a = std::clamp(1 - std::fabs(d - 0.8f) / 0.12f, 0.0f, 1.0f);
        t->Set(x, y, {255, 255, 255, static_cast<uint8_t>(a * 220)});
      }
    auto m = std::make_shared<zen::Material>(glm::vec4(1, 1, 0.6f, 0.9f), t);
    m->transparent = true;
    m->unlit = true;
    return m;
  }();
  static const auto disc = zen::MeshFactory::Disc(0.32f, 24);
  marker.AddComponent<zen::MeshFilter>(disc);
  marker.AddComponent<zen::MeshRenderer>(ring);
}

}  // namespace zentoro
