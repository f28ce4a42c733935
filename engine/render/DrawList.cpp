#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiModel.h"

namespace zen {

namespace {

float MeshRadius(const Mesh& m, const glm::vec3& scale) {
  glm::vec3 half = (m.BoundsMax() - m.BoundsMin()) * 0.5f * glm::abs(scale);
  return std::max(half.x, half.z);
}

}  // namespace

float DrawList::NearestSquaredDistance(const glm::vec3& point, const glm::vec3& localMin,
                                       const glm::vec3& localMax, const glm::mat4& model) {
  // The world box around the placed local box: its centre moves, its half size is spread
  // over the axes by the absolute rotation and scale.
  glm::vec3 centre = glm::vec3(model * glm::vec4((localMin + localMax) * 0.5f, 1.0f));
  glm::vec3 half = (localMax - localMin) * 0.5f;
  glm::mat3 spread(model);
  for (int c = 0; c < 3; ++c) spread[c] = glm::abs(spread[c]);
  glm::vec3 worldHalf = spread * half;
  glm::vec3 outside = glm::max(glm::abs(point - centre) - worldHalf, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

void DrawList::Build(Scene& scene) {
  opaque.clear();
  background.clear();
  transparent.clear();
  shadows.clear();
  particleVertices.clear();
  particleBatches.clear();

  Camera* cam = Camera::Main();
  hasCamera = cam != nullptr;
  glm::vec3 camRight(1, 0, 0), camUp(0, 1, 0);
  if (cam) {
    view = cam->ViewMatrix();
    projection = cam->ProjectionMatrix();
    viewProjection = projection * view;
    cameraPosition = cam->GetTransform().Position();
    clearColor = cam->clearColor;
    camRight = cam->GetTransform().Right();
    camUp = cam->GetTransform().Up();
  }
  if (Light* light = Light::Main()) {
    lightDirection = glm::normalize(light->Direction());
    lightColor = light->color * light->intensity;
    ambient = light->ambient;
  }

  for (const auto& holder : scene.Objects()) {
    SceneObject& o = *holder;
    if (o.IsRemoved() || !o.ActiveInHierarchy()) continue;
    for (const auto& c : o.Components()) {
      if (!c->Enabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
        auto* filter = o.GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
        if (o.GetComponent<UiModel>()) continue;  // drawn with the UI
        glm::mat4 model = o.transform.LocalToWorld();
        glm::vec3 at(model[3]);
        glm::vec3 d = at - cameraPosition;
        const float originDepth = glm::dot(d, d);
        const Mesh::Bounds& bounds = filter->mesh->LocalBounds();
        const bool flat = filter->mesh->HasFlatFaces();
        float nearestDepth = -1.0f;  // worked out for the first opaque material
        for (const auto& m : r->SharedMaterials()) {
          if (!m) continue;
          if (m->transparent) {
            transparent.push_back({filter->mesh, m.get(), model, originDepth, flat});
          } else if (m->background) {
            background.push_back({filter->mesh, m.get(), model, originDepth, flat});
          } else {
            if (nearestDepth < 0)
              nearestDepth = NearestSquaredDistance(cameraPosition, bounds.min, bounds.max, model);
            opaque.push_back({filter->mesh, m.get(), model, nearestDepth, flat});
          }
        }
        if (r->castShadowBlob) {
          glm::vec3 scale = o.transform.LossyScale();
          float radius = r->shadowRadius > 0 ? r->shadowRadius : MeshRadius(*filter->mesh, scale);
          float height = std::max(0.0f, at.y - groundHeight);
          // Higher objects cast a fainter, wider spot.
          float fade = std::clamp(1.0f - height / 4.0f, 0.15f, 1.0f);
          shadows.push_back(
              {{at.x, groundHeight, at.z}, radius * (1.1f + 0.15f * height), 0.55f * fade});
        }
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
        if (!cam || ps->ParticleCount() == 0) continue;
        ParticleBatch batch;
        batch.system = ps;
        batch.firstVertex = particleVertices.size();
        batch.additive = ps->additive;
        batch.texture = ps->texture.get();
        for (const auto& p : ps->Particles()) {
          glm::vec4 color = ps->ColorOf(p);
          float h = ps->SizeOf(p) * 0.5f;
          float cs = std::cos(p.rotation) * h, sn = std::sin(p.rotation) * h;
          glm::vec3 ax = camRight * cs + camUp * sn;
          glm::vec3 ay = camUp * cs - camRight * sn;
          ParticleVertex v00{p.position - ax - ay, {0, 0}, color};
          ParticleVertex v10{p.position + ax - ay, {1, 0}, color};
          ParticleVertex v11{p.position + ax + ay, {1, 1}, color};
          ParticleVertex v01{p.position - ax + ay, {0, 1}, color};
          particleVertices.insert(particleVertices.end(), {v00, v10, v11, v00, v11, v01});
        }
        batch.vertexCount = particleVertices.size() - batch.firstVertex;
        particleBatches.push_back(batch);
      }
    }
  }
  // Stable: an overlay material stays after the one it is drawn over, and equal depths keep
  // the scene's order from frame to frame.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
  UiLayout::Collect(scene, ui);
}

}  // namespace zen
