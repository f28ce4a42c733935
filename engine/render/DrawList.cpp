#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModel.h"

namespace zen {

namespace {

// Radius of the blob under a mesh: the larger half extent on the ground plane, with height and
// rotation ignored. The absolute scale keeps a mirrored object positive: 2 units wide at scale -3
// gives 3.
float MeshRadius(const Mesh& m, const glm::vec3& scale) {
  glm::vec3 half = (m.BoundsMax() - m.BoundsMin()) * 0.5f * glm::abs(scale);
  return std::max(half.x, half.z);
}

}  // namespace

namespace {

// FNV-1a over the bytes of plain values.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Leaves out what a material in ambient motion animates by itself (see LookOf).
  bool steady = false;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof(v));
  }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void AddTexture(const Texture* t) {
    Add(t ? t->Id() : 0);
    Add(t ? t->Version() : 0u);
  }
  void AddMaterial(const Material& m) {
    Add(&m);
    Add(m.color);
    Add(m.transparent);
    Add(m.unlit);
    Add(m.doubleSided);
    Add(m.litPerVertex);
    Add(m.background);
    const bool animated = steady && m.ambientMotion;
    for (const auto& [name, slot] : m.Textures()) {
      Add(name);
      AddTexture(slot.texture.get());
      if (!animated) Add(slot.offset);
      Add(slot.scale);
    }
    for (const auto& [name, value] : m.Floats()) {
      Add(name);
      if (!animated) Add(value);
    }
  }
};

}  // namespace

uint64_t DrawList::FrameKey() const {
  Hasher k;
  k.Add(hasCamera);
  k.Add(viewProjection);
  k.Add(clearColor);
  k.Add(lightDirection);
  k.Add(lightColor);
  k.Add(ambient);
  static uint64_t particleFrames = 0;  // particles move every frame
  if (!particleVertices.empty()) k.Add(++particleFrames);
  return k.h;
}

uint64_t DrawList::LookOf(const MeshItem& item, bool steady) {
  Hasher k;
  k.steady = steady;
  k.Add(item.mesh ? item.mesh->Id() : 0);
  k.Add(item.mesh ? item.mesh->Version() : 0u);
  k.AddMaterial(*item.material);
  k.Add(item.model);
  return k.h;
}

uint64_t DrawList::LookOf(const Shadow& s) {
  Hasher k;
  k.Add(s);
  return k.h;
}

uint64_t DrawList::LookOf(const UiLayout::Element& e, bool steady) {
  Hasher k;
  k.steady = steady;
  k.Add(e.box.min);
  k.Add(e.box.max);
  k.Add(e.pixelsPerUnit);
  if (e.image && e.image->Enabled()) {
    k.Add(e.image->color);
    k.AddTexture(e.image->sprite.get());
    k.Add(e.image->preserveAspect);
    if (e.image->material) k.AddMaterial(*e.image->material);
  }
  if (e.button) k.Add(e.button->Tint());
  k.Add(e.clipped);
  if (e.clipped) {
    k.Add(e.clip.min);
    k.Add(e.clip.max);
  }
  if (e.model && e.model->Enabled()) {
    // A model in the UI turns (a tumbling ball) and may change its look.
    k.Add(e.object->transform.LocalRotation());
    if (const auto* filter = e.object->GetComponent<MeshFilter>(); filter && filter->mesh) {
      k.Add(filter->mesh->Id());
      k.Add(filter->mesh->Version());
    }
    if (const auto* renderer = e.object->GetComponent<MeshRenderer>())
      for (const auto& m : renderer->SharedMaterials())
        if (m) k.AddMaterial(*m);
  }
  if (e.text && e.text->Enabled()) {
    const Text& t = *e.text;
    k.Add(t.text);
    k.Add(t.fontSize);
    k.Add(t.color);
    k.Add(t.alignment);
    k.Add(t.outline);
    k.Add(t.outlineColor);
    k.Add(t.outlineWidth);
  }
  return k.h;
}

uint64_t DrawList::Fingerprint() const {
  Hasher k;
  k.Add(FrameKey());
  for (const auto* items : {&opaque, &background, &transparent}) {
    k.Add(items->size());
    for (const MeshItem& item : *items) k.Add(LookOf(item));
  }
  k.Add(shadows.size());
  for (const Shadow& s : shadows) k.Add(LookOf(s));
  k.Add(ui.size());
  for (const UiLayout::Element& e : ui) k.Add(LookOf(e));
  return k.h;
}

bool DrawList::ScreenBoxOf(const glm::vec3& localMin, const glm::vec3& localMax,
                           const glm::mat4& model, glm::vec2 screen, UiLayout::Box& box,
                           bool farPlane) const {
  // The part of the box inside the view is the box cut by the planes that bound what is
  // drawn: the screen's four edges and the near plane (for a mesh pushed to the far plane,
  // only the eye's own plane, w = 0). Each face of the box is cut in clip space; the screen
  // box is that of the cut faces' corners. A long board reaching far off both sides of the
  // screen so gets the box of its visible stretch, not of its ends' projections.
  const glm::mat4 toClip = viewProjection * model;
  glm::vec4 corner[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 p((i & 1) ? localMax.x : localMin.x, (i & 2) ? localMax.y : localMin.y,
                      (i & 4) ? localMax.z : localMin.z);
    corner[i] = toClip * glm::vec4(p, 1.0f);
    if (!std::isfinite(corner[i].x) || !std::isfinite(corner[i].y) || !std::isfinite(corner[i].z) ||
        !std::isfinite(corner[i].w))
      return false;
  }
  // How far a clip-space point lies inside each bounding plane.
  auto inside = [farPlane](const glm::vec4& c, int plane) {
    switch (plane) {
      case 0:
        return farPlane ? c.w - 1e-5f : c.z + c.w;
      case 1:
        return c.w + c.x;
      case 2:
        return c.w - c.x;
      case 3:
        return c.w + c.y;
      default:
        return c.w - c.y;
    }
  };
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  bool any = false;
  auto take = [&](const glm::vec4& c) {
    if (!(c.w > 0.0f)) return;
    const glm::vec2 at =
        glm::clamp((glm::vec2(c) / c.w * 0.5f + 0.5f) * screen, glm::vec2(0.0f), screen);
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
    any = true;
  };
  // Most boxes lie wholly inside the view or wholly outside one of its planes: no cutting.
  int outsideAll = 0x1f, insideAll = 0x1f;
  for (const glm::vec4& c : corner) {
    int outside = 0;
    for (int plane = 0; plane < 5; ++plane)
      if (!(inside(c, plane) >= 0.0f)) outside |= 1 << plane;
    outsideAll &= outside;
    insideAll &= ~outside;
  }
  if (outsideAll != 0) {
    box = {{0.0f, 0.0f}, {-1.0f, -1.0f}};  // wholly outside the view: it draws nothing
    return true;
  }
  if (insideAll == 0x1f) {
    for (const glm::vec4& c : corner) take(c);
    box = {lo, hi};
    return true;
  }
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // A quad cut by five planes keeps at most nine corners.
  std::array<glm::vec4, 12> poly, cut;
  for (const auto& face : kFaces) {
    size_t n = 4;
    for (size_t k = 0; k < 4; ++k) poly[k] = corner[face[k]];
    for (int plane = 0; plane < 5 && n > 0; ++plane) {
      size_t m = 0;
      for (size_t k = 0; k < n; ++k) {
        const glm::vec4& a = poly[k];
        const glm::vec4& b = poly[(k + 1) % n];
        const float da = inside(a, plane), db = inside(b, plane);
        if (da >= 0.0f) cut[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) cut[m++] = a + (b - a) * (da / (da - db));
      }
      n = m;
      std::swap(poly, cut);
    }
    for (size_t k = 0; k < n; ++k) take(poly[k]);
  }
  if (!any) {
    box = {{0.0f, 0.0f}, {-1.0f, -1.0f}};  // wholly outside the view: it draws nothing
    return true;
  }
  box.min = lo;
  box.max = hi;
  return true;
}

void DrawList::ShadowBounds(const Shadow& s, glm::vec3& min, glm::vec3& max) {
  // The disc lies 1 cm over the ground (see the backend's shadow pass).
  min = s.position + glm::vec3(-s.radius, 0.0f, -s.radius);
  max = s.position + glm::vec3(s.radius, 0.02f, s.radius);
}

float DrawList::NearestSquaredDistance(const glm::vec3& point, const glm::vec3& localMin,
                                       const glm::vec3& localMax, const glm::mat4& model) {
  // The world box around the placed local box: its centre moves, its half size is spread
  // over the axes by the absolute rotation and scale.
  glm::vec3 centre = glm::vec3(model * glm::vec4((localMin + localMax) * 0.5f, 1.0f));
  glm::vec3 half = (localMax - localMin) * 0.5f;
  // A box of half size 0.5 turned 45 degrees about y gets 0.5 * 0.707 + 0.5 * 0.707 = 0.707 on x
  // and z. This world box encloses the turned one, so the distance may come out too short but not
  // too long.
  glm::mat3 spread(model);
  for (int c = 0; c < 3; ++c) spread[c] = glm::abs(spread[c]);
  glm::vec3 worldHalf = spread * half;
  // How far the point lies beyond the box on each axis; an axis within the box counts as zero, so
  // a point inside gives 0.
  glm::vec3 outside = glm::max(glm::abs(point - centre) - worldHalf, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

float DrawList::PixelsPerUnit(const glm::vec3& localMin, const glm::vec3& localMax,
                              const glm::mat4& model, float screenHeight) const {
  // A perspective camera's clip w is the view depth; a length l across the view at depth w
  // spans l * projection[1][1] / w of the picture's half height.
  float nearest = std::numeric_limits<float>::max();
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 p((corner & 1) ? localMax.x : localMin.x, (corner & 2) ? localMax.y : localMin.y,
                (corner & 4) ? localMax.z : localMin.z);
    nearest = std::min(nearest, (viewProjection * model * glm::vec4(p, 1.0f)).w);
  }
  if (!(nearest > 1e-3f)) return 0.0f;
  // The model's largest stretch of a unit.
  const float stretch =
      std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                glm::length(glm::vec3(model[2]))});
  return stretch * std::abs(projection[1][1]) * screenHeight * 0.5f / nearest;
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
        std::shared_ptr<Mesh> mesh = filter->mesh;
        if (filter->distant && !filter->distant->indices.empty() && cam) {
          const Mesh::Bounds& full = mesh->LocalBounds();
          const float perUnit = PixelsPerUnit(full.min, full.max, model,
                                              static_cast<float>(std::max(1, Screen::Height())));
          if (perUnit > 0.0f && filter->distantTolerance * perUnit <= 1.0f) mesh = filter->distant;
        }
        glm::vec3 at(model[3]);
        glm::vec3 d = at - cameraPosition;
        const float originDepth = glm::dot(d, d);
        const Mesh::Bounds& bounds = mesh->LocalBounds();
        const bool flat = mesh->HasFlatFaces();
        float nearestDepth = -1.0f;  // worked out for the first opaque material
        for (const auto& m : r->SharedMaterials()) {
          if (!m) continue;
          if (m->transparent) {
            transparent.push_back({mesh, m.get(), model, originDepth, flat});
          } else if (m->background) {
            background.push_back({mesh, m.get(), model, originDepth, flat});
          } else {
            if (nearestDepth < 0)
              nearestDepth = NearestSquaredDistance(cameraPosition, bounds.min, bounds.max, model);
            opaque.push_back({mesh, m.get(), model, nearestDepth, flat});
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
