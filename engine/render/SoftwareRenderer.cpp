/*
 * Rasterises a DrawList into a float colour buffer and a depth buffer. Draw clears both and sends
 * opaque meshes, shadows and transparent meshes, in that order, through DrawMesh, which transforms
 * vertices; DrawTriangle clips them, Fill covers pixels and Shade colours them. The list is held
 * by pointer in list_ for the length of a Draw, since DrawMesh and Shade read the camera and light
 * from it. Blended surfaces test depth but do not write it, so they must come after the opaque
 * ones.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"

namespace zen {

namespace {

// Repeat or clamp a texel coordinate as the texture's wrap mode says.
int Wrap(int i, int size, bool clamp) {
  if (clamp) return std::clamp(i, 0, size - 1);
  i %= size;
  // The remainder of a negative number is negative in C++: -1 with size 4 gives -1, then 3.
  return i < 0 ? i + size : i;
}

// GL's bilinear sampling at texel centres; uv (0, 0) is the first stored row.
glm::vec4 Sample(const Texture& t, glm::vec2 uv) {
  // Texel centres lie at half steps. With width 4, u = 0.5 gives x = 1.5, an even mix of texels 1
  // and 2.
  float x = uv.x * t.Width() - 0.5f, y = uv.y * t.Height() - 0.5f;
  if (t.nearestFilter) {
    // Adding 0.5 undoes the shift above, so this picks the texel that contains uv.
    int ix = Wrap(static_cast<int>(std::floor(x + 0.5f)), t.Width(), t.clampToEdge);
    int iy = Wrap(static_cast<int>(std::floor(y + 0.5f)), t.Height(), t.clampToEdge);
    return glm::vec4(t.Get(ix, iy)) / 255.0f;
  }
  float fx = std::floor(x), fy = std::floor(y);
  float ax = x - fx, ay = y - fy;
  int x0 = Wrap(static_cast<int>(fx), t.Width(), t.clampToEdge);
  int x1 = Wrap(static_cast<int>(fx) + 1, t.Width(), t.clampToEdge);
  int y0 = Wrap(static_cast<int>(fy), t.Height(), t.clampToEdge);
  int y1 = Wrap(static_cast<int>(fy) + 1, t.Height(), t.clampToEdge);
  glm::vec4 bottom = glm::mix(glm::vec4(t.Get(x0, y0)), glm::vec4(t.Get(x1, y0)), ax);
  glm::vec4 top = glm::mix(glm::vec4(t.Get(x0, y1)), glm::vec4(t.Get(x1, y1)), ax);
  return glm::mix(bottom, top, ay) / 255.0f;
}

// A vertex on the segment a-b, `t` of the way.
template <class V>
V Lerp(const V& a, const V& b, float t) {
  return {glm::mix(a.clip, b.clip, t), glm::mix(a.normal, b.normal, t), glm::mix(a.uv, b.uv, t),
          glm::mix(a.color, b.color, t)};
}

}  // namespace

// The buffers are sized from members initialised before them, so the declaration order in the
// class matters. A size below 1 becomes 1.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      color_(static_cast<size_t>(width_) * height_),
      depth_(color_.size()) {}

void SoftwareRenderer::Draw(const DrawList& list) {
  list_ = &list;
  glm::vec4 clear = list.hasCamera ? list.clearColor : glm::vec4(0, 0, 0, 1);
  std::fill(color_.begin(), color_.end(), glm::vec4(glm::vec3(clear), 1.0f));
  // 1 is the far end of the depth range, so whatever lies within the range passes at first.
  std::fill(depth_.begin(), depth_.end(), 1.0f);
  if (!list.hasCamera) return;

  auto drawItems = [&](const std::vector<DrawList::MeshItem>& items, bool blend) {
    for (const DrawList::MeshItem& item : items) {
      const Material& m = *item.material;
      Surface s;
      auto slot = m.Textures().find(Material::kMainTex);
      if (slot != m.Textures().end()) {
        s.texture = slot->second.texture.get();
        s.uvScale = slot->second.scale;
        s.uvOffset = slot->second.offset;
      }
      s.color = m.color;
      s.lit = !m.unlit;
      s.glow = m.GetFloat("_Glow");
      s.cull = !m.doubleSided;
      s.blend = blend;
      DrawMesh(*item.mesh, item.model, s);
    }
  };
  drawItems(list.opaque, false);

  // Blob shadows: a soft dark disc just above the ground, drawn over it.
  static const auto disc = MeshFactory::Disc(1.0f, 24);
  // Both shadow assets are built once, on the first Draw that has a camera, and then shared by all
  // renderers.
  static const auto softDisc = TextureFactory::SoftDisc(64, 0.4f);
  for (const DrawList::Shadow& shadow : list.shadows) {
    glm::mat4 model(1.0f);
    // The disc has radius 1, so the scale is the shadow's radius in world units.
    model[0][0] = model[1][1] = model[2][2] = shadow.radius;
    model[3] = glm::vec4(shadow.position + glm::vec3(0, 0.01f, 0), 1.0f);
    Surface s;
    s.texture = softDisc.get();
    s.color = glm::vec4(0.05f, 0.08f, 0.05f, shadow.alpha);
    s.lit = false;
    s.blend = true;
    // Smaller depth is nearer; this small pull towards the viewer helps the disc win over ground
    // at almost the same depth.
    s.depthBias = -2e-6f;
    DrawMesh(*disc, model, s);
  }
  drawItems(list.transparent, true);
}

std::vector<uint8_t> SoftwareRenderer::Rgba() const {
  std::vector<uint8_t> out(color_.size() * 4);
  for (size_t i = 0; i < color_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      out[i * 4 + k] =
          static_cast<uint8_t>(std::lround(std::clamp(color_[i][k], 0.0f, 1.0f) * 255.0f));
  return out;
}

void SoftwareRenderer::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Surface& surface) {
  if (!mesh.IsValid()) return;
  glm::mat4 mvp = list_->viewProjection * model;
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: a scale of
  // (2, 1, 1) halves the x of a normal. Lengths are put right in Shade.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  std::vector<Vertex> vertices(mesh.VertexCount());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    v.clip = mvp * glm::vec4(mesh.positions[i], 1.0f);
    // Attributes the mesh lacks get defaults: normal up, uv zero, colour white.
    v.normal = normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0));
    v.uv =
        (i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f)) * surface.uvScale + surface.uvOffset;
    v.color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
  }
  // Indices left over after the last whole triangle are ignored.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    DrawTriangle(vertices[mesh.indices[i]], vertices[mesh.indices[i + 1]],
                 vertices[mesh.indices[i + 2]], surface);
}

void SoftwareRenderer::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                    const Surface& surface) {
  // Clip against the near plane (z >= -w); the far side and the edges of the picture are
  // handled by the depth range and the pixel bounds.
  const Vertex* in[3] = {&a, &b, &c};
  // Cutting a triangle by one plane leaves at most four corners.
  Vertex poly[4];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const Vertex& p = *in[i];
    const Vertex& q = *in[(i + 1) % 3];
    // Signed measure of the near plane test: zero on the plane, negative behind it.
    float dp = p.clip.z + p.clip.w, dq = q.clip.z + q.clip.w;
    if (dp >= 0) poly[n++] = p;
    // The edge crosses the plane where the measure reaches zero: dp = 3 and dq = -1 give t = 0.75.
    // The signs differ here, so the divisor cannot be zero.
    if ((dp >= 0) != (dq >= 0)) poly[n++] = Lerp(p, q, dp / (dp - dq));
  }
  // Fans the polygon out from its first corner, which keeps the winding that Fill uses for
  // culling. With all corners behind the plane, n is 0 and nothing is drawn.
  for (int i = 1; i + 1 < n; ++i) {
    const Vertex tri[3] = {poly[0], poly[i], poly[i + 1]};
    Fill(tri, surface);
  }
}

void SoftwareRenderer::Fill(const Vertex (&v)[3], const Surface& surface) {
  // Window coordinates as GL has them: x right, y up, pixel centres at half steps.
  glm::vec3 win[3];
  float invW[3];
  for (int i = 0; i < 3; ++i) {
    if (v[i].clip.w <= 0) return;  // only at the near plane's edge, a sliver
    invW[i] = 1.0f / v[i].clip.w;
    glm::vec3 ndc = glm::vec3(v[i].clip) * invW[i];
    win[i] = {(ndc.x * 0.5f + 0.5f) * width_, (ndc.y * 0.5f + 0.5f) * height_, ndc.z * 0.5f + 0.5f};
  }
  // Twice the signed area. Corners (0, 0), (0, 2), (2, 0) run clockwise with y up and give -4, a
  // front face.
  float area =
      (win[1].x - win[0].x) * (win[2].y - win[0].y) - (win[2].x - win[0].x) * (win[1].y - win[0].y);
  if (area == 0) return;
  // The world is left-handed, so front faces run clockwise on screen (negative area).
  const bool front = area < 0;
  if (surface.cull && !front) return;

  // The bounding box is cut to the image, so a triangle wholly outside it gives an empty loop.
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({win[0].x, win[1].x, win[2].x}))));
  int x1 =
      std::min(width_ - 1, static_cast<int>(std::ceil(std::max({win[0].x, win[1].x, win[2].x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({win[0].y, win[1].y, win[2].y}))));
  int y1 =
      std::min(height_ - 1, static_cast<int>(std::ceil(std::max({win[0].y, win[1].y, win[2].y}))));
  auto edge = [&](int i, int j, float px, float py) {
    return (win[j].x - win[i].x) * (py - win[i].y) - (win[j].y - win[i].y) * (px - win[i].x);
  };
  for (int y = y0; y <= y1; ++y) {
    float py = y + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f;
      // Barycentric weights, positive inside whichever way the triangle runs.
      float w0 = edge(1, 2, px, py) / area;
      float w1 = edge(2, 0, px, py) / area;
      float w2 = edge(0, 1, px, py) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // Depth after the divide by w is linear on screen, so the plain weights are right for it,
      // unlike for the attributes below.
      float depth = w0 * win[0].z + w1 * win[1].z + w2 * win[2].z + surface.depthBias;
      if (depth < 0 || depth > 1) continue;
      // Window rows count up from the bottom and stored rows down from the top: with height 4, y =
      // 0 lands in row 3.
      size_t at = Index(x, height_ - 1 - y);
      // Equal depth passes, so a second material drawn on the same mesh covers the first.
      if (depth > depth_[at]) continue;
      // Perspective-correct attributes.
      float p0 = w0 * invW[0], p1 = w1 * invW[1], p2 = w2 * invW[2];
      float sum = p0 + p1 + p2;
      p0 /= sum;
      p1 /= sum;
      p2 /= sum;
      glm::vec3 normal = v[0].normal * p0 + v[1].normal * p1 + v[2].normal * p2;
      glm::vec2 uv = v[0].uv * p0 + v[1].uv * p1 + v[2].uv * p2;
      glm::vec4 color = v[0].color * p0 + v[1].color * p1 + v[2].color * p2;
      glm::vec4 c = Shade(surface, normal, uv, color, front);
      if (surface.blend) {
        glm::vec4& dst = color_[at];
        float alpha = std::clamp(c.a, 0.0f, 1.0f);
        // The clear sets alpha to 1 and this formula keeps it there (0.3 + 1 * 0.7), so the
        // picture stays opaque.
        dst = glm::vec4(glm::mix(glm::vec3(dst), glm::clamp(glm::vec3(c), 0.0f, 1.0f), alpha),
                        alpha + dst.a * (1 - alpha));
      } else {
        color_[at] = glm::vec4(glm::clamp(glm::vec3(c), 0.0f, 1.0f), 1.0f);
        depth_[at] = depth;
      }
    }
  }
}

glm::vec4 SoftwareRenderer::Shade(const Surface& surface, glm::vec3 normal, glm::vec2 uv,
                                  glm::vec4 color, bool front) const {
  glm::vec4 c = surface.color * color;
  if (surface.texture) c *= Sample(*surface.texture, uv);
  if (surface.lit) {
    glm::vec3 n = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    // The back of a double-sided surface is lit as if its normal faced the viewer's side.
    if (!front) n = -n;
    float d = std::max(glm::dot(n, -list_->lightDirection), 0.0f);
    c = glm::vec4(glm::vec3(c) * (list_->ambient + list_->lightColor * d), c.a);
  }
  // Glow brightens after lighting and may pass 1; Fill clamps the result. Alpha is left alone.
  return glm::vec4(glm::vec3(c) * (1.0f + surface.glow), c.a);
}

}  // namespace zen
