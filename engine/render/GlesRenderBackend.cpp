#include "engine/render/GlesRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModel.h"

namespace zen {

namespace {

// An element that draws nothing covers no pixel (its box is inside out); a mesh whose
// screen box cannot be told may cover any.
constexpr UiLayout::Box kNoArea{{0.0f, 0.0f}, {-1.0f, -1.0f}};
constexpr UiLayout::Box kEverywhere{{-1e30f, -1e30f}, {1e30f, 1e30f}};

// The mesh shader is built in variants (see UseMeshShader): each surface runs only the work
// its look needs. Untextured materials skip the texture fetch; unlit ones skip the light;
// meshes whose triangles are flat (each triangle's normals agree) are lit per vertex, which
// gives them the same colours as lighting per pixel at a fraction of the cost; the background
// (the sky) sits on the far plane so it is shaded only where nothing else was drawn. Where the
// light does not vary over a triangle (unlit, or lit per vertex and seen from one side), the
// vertex stage folds material colour, vertex colour, light and glow into one tint, so a pixel
// costs a texture fetch and a multiply: a software rasterizer pays for every interpolated
// value and every operation per pixel. Lit per pixel, the tint carries all but the light, and
// only two-sided surfaces ask which side is seen.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;  // scale xy, offset zw
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec4 u_color;
uniform float u_glow;
out vec2 v_uv;
out vec4 v_color;
#if LIT_PER_PIXEL
out vec3 v_normal;
#elif LIT_PER_VERTEX && TWO_SIDED
out vec3 v_lightFront;
out vec3 v_lightBack;
#endif
void main() {
  gl_Position = u_mvp * vec4(a_pos, 1.0);
#if FAR_PLANE
  gl_Position.z = gl_Position.w;
#endif
#if TEXTURED
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
#else
  v_uv = vec2(0.0);
#endif
#if LIT_PER_PIXEL
  v_color = u_color * a_color * vec4(vec3(1.0 + u_glow), 1.0);
  v_normal = u_normalMatrix * a_normal;
#elif LIT_PER_VERTEX
  vec3 n = normalize(u_normalMatrix * a_normal);
  vec3 front = u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
#if TWO_SIDED
  v_color = a_color;
  v_lightFront = front;
  v_lightBack = u_ambient + u_lightColor * max(dot(-n, -u_lightDir), 0.0);
#else
  v_color = u_color * a_color * vec4(front * (1.0 + u_glow), 1.0);
#endif
#else
  v_color = u_color * a_color * vec4(vec3(1.0 + u_glow), 1.0);
#endif
}
)";

constexpr const char* kMeshFs = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
#if LIT_PER_PIXEL
in vec3 v_normal;
#elif LIT_PER_VERTEX && TWO_SIDED
in vec3 v_lightFront;
in vec3 v_lightBack;
#endif
uniform sampler2D u_tex;
// Shared with the vertex stage, so they keep the vertex stage's precision.
uniform highp vec4 u_color;
uniform highp vec3 u_lightDir;
uniform highp vec3 u_lightColor;
uniform highp vec3 u_ambient;
uniform highp float u_glow;
out vec4 o_color;
void main() {
#if TEXTURED
  vec4 c = texture(u_tex, v_uv) * v_color;
#else
  vec4 c = v_color;
#endif
#if LIT_PER_PIXEL
  vec3 n = normalize(v_normal);
#if TWO_SIDED
  if (!gl_FrontFacing) n = -n;
#endif
  c.rgb *= u_ambient + u_lightColor * max(dot(n, -u_lightDir), 0.0);
#elif LIT_PER_VERTEX && TWO_SIDED
  c *= u_color;
  c.rgb *= gl_FrontFacing ? v_lightFront : v_lightBack;
  c.rgb += c.rgb * u_glow;
#endif
  o_color = c;
}
)";

// Positions are already in world space, so one matrix serves each batch. GLSL wants #version on
// the very first line, which is why the text starts right after the opening bracket.
constexpr const char* kParticleVs = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_viewProjection * vec4(a_pos, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

constexpr const char* kParticleFs = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() { o_color = texture(u_tex, v_uv) * v_color; }
)";

// Maps pixels to clip space: on a screen 1080 wide, x = 270 gives 270 / 1080 * 2 - 1 = -0.5. There
// is no depth here; what comes later in the draw order covers what came before.
constexpr const char* kUiVs = R"(#version 300 es
layout(location = 0) in vec2 a_pos;  // device pixels, origin bottom-left
layout(location = 1) in vec2 a_uv;
uniform vec2 u_screen;
out vec2 v_uv;
void main() {
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
}
)";

// "_TimeController" in (0, 1) sweeps a slanted white band across the picture. Built twice,
// with and without the band: a software rasterizer runs a branch's work for every pixel even
// where its condition is false, and most images never shine.
constexpr const char* kUiFs = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_tex;
uniform vec4 u_color;
uniform float u_shine;
out vec4 o_color;
void main() {
  vec4 c = texture(u_tex, v_uv) * u_color;
#if SHINE
  float along = (v_uv.x + v_uv.y * 0.35) / 1.35;
  float centre = mix(-0.25, 1.25, u_shine);
  float band = 1.0 - smoothstep(0.0, 0.12, abs(along - centre));
  c.rgb = mix(c.rgb, vec3(1.0), band * 0.65);
#endif
  o_color = c;
}
)";

}  // namespace

// On failure the result is null, `error` holds the shader message, and the half-built backend goes
// through the destructor. The window is kept by reference and must outlive the backend.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create(Window& window, std::string* error) {
  std::unique_ptr<GlesRenderBackend> b(new GlesRenderBackend(window));
  if (!b->Init(error)) return nullptr;
  return b;
}

GlesRenderBackend::GlesRenderBackend(Window& window) : window_(window) {}

GlesRenderBackend::~GlesRenderBackend() {
  // Its GPU objects live in the window's GL context, and releasing them needs it current:
  // whoever holds both lets the renderer go first. Said in the log, since the calls below
  // then have no context and what they do is the driver's (on Mesa, nothing) with no error.
  if (!Window::ContextCurrent()) Log::Line("Renderer: released after its window's GL context");
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softDisc_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  text_.reset();
}

bool GlesRenderBackend::Init(std::string* error) {
  if (!particleProgram_.Build(kParticleVs, kParticleFs, error)) return false;
  for (bool shine : {false, true}) {
    UiShader& ui = shine ? uiShine_ : uiPlain_;
    const std::string fs =
        std::string("#version 300 es\n#define SHINE ") + (shine ? "1" : "0") + kUiFs;
    if (!ui.program.Build(kUiVs, fs, error)) return false;
    ui.screen = ui.program.Uniform("u_screen");
    ui.color = ui.program.Uniform("u_color");
    ui.tex = ui.program.Uniform("u_tex");
    ui.shine = ui.program.Uniform("u_shine");
  }
  // Mesh variants are compiled when first drawn (a menu needs none); the richest one is
  // built now, so a broken shader source fails here and not in play.
  if (!BuildMeshShader(kTextured | kLitPerPixel, error)) return false;
  pu_.viewProjection = particleProgram_.Uniform("u_viewProjection");
  pu_.tex = particleProgram_.Uniform("u_tex");

  auto upload = [this](const Texture& t) {
    GpuTexture g;
    glGenTextures(1, &g.id);
    Upload(g, t);
    return g.id;
  };
  white_ = upload(Texture(2, 2));
  softDisc_ = upload(*TextureFactory::SoftDisc(64, 0.4f));
  shadowDisc_ = MeshFactory::Disc(1.0f, 24);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  GLsizei ps = sizeof(DrawList::ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(DrawList::ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(DrawList::ParticleVertex, color)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);

  GLint stencil = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  windowStencil_ = stencil > 0;
  return true;
}

void GlesRenderBackend::EnsureTarget(int w, int h) {
  if (fbo_ && w == targetW_ && h == targetH_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
  }
  targetW_ = w;
  targetH_ = h;
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  haveFrame_ = false;
}

void GlesRenderBackend::Upload(GpuTexture& g, const Texture& t) {
  const int w = t.Width(), h = t.Height();
  int levels = 1;
  if (!t.nearestFilter)
    for (int size = std::max(w, h); size > 1; size /= 2) ++levels;
  if (g.width != w || g.height != h || g.levels != levels) {
    // Storage for every level at once. Given one level at a time, a software rasterizer
    // makes the texture anew with each level and copies the ones before into it (a third of
    // the menu's first frame went on the pitch's chain that way).
    if (g.levels) {
      glDeleteTextures(1, &g.id);
      glGenTextures(1, &g.id);
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h);
    g.width = w;
    g.height = h;
    g.levels = levels;
  } else {
    glBindTexture(GL_TEXTURE_2D, g.id);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, t.Pixels().data());
  GLint wrap = t.clampToEdge ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (t.nearestFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    // The smaller levels are averaged here rather than by glGenerateMipmap: a software
    // rasterizer makes those with a shader of its own, whose compiling alone cost the first
    // frame tens of milliseconds.
    UploadMipmaps(t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  g.version = t.Version();
}

void GlesRenderBackend::UploadMipmaps(const Texture& t) {
  // Each level halves the one above (a size of one stays one), each texel the average of the
  // up to four texels it covers. The first level reads the texture's own pixels; two buffers
  // take turns for the rest.
  int w = t.Width(), h = t.Height();
  const glm::u8vec4* above = t.Pixels().data();
  std::vector<glm::u8vec4> buffers[2];
  for (int level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<glm::u8vec4>& below = buffers[level % 2];
    below.resize(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y) {
      const glm::u8vec4* r0 = above + static_cast<size_t>(std::min(2 * y, h - 1)) * w;
      const glm::u8vec4* r1 = above + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w;
      glm::u8vec4* out = below.data() + static_cast<size_t>(y) * nw;
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
        for (int k = 0; k < 4; ++k)
          out[x][k] = static_cast<uint8_t>((r0[x0][k] + r0[x1][k] + r1[x0][k] + r1[x1][k] + 2) / 4);
      }
    }
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, nw, nh, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    above = below.data();
    w = nw;
    h = nh;
  }
}

// Returns the GL name for a texture, uploading it on first use or when its version has moved on. A
// null pointer gives white_, so an image without a sprite still has something to sample. An upload
// changes the bound texture, so callers bind the returned name afterwards.
GLuint GlesRenderBackend::TextureFor(const std::shared_ptr<Texture>& t) {
  if (!t) return white_;
  auto it = textures_.find(t->Id());
  if (it == textures_.end()) {
    GpuTexture g;
    g.owner = t;
    glGenTextures(1, &g.id);
    Upload(g, *t);
    it = textures_.emplace(t->Id(), g).first;
  } else if (it->second.version != t->Version()) {
    Upload(it->second, *t);
  }
  return it->second.id;
}

bool GlesRenderBackend::BuildMeshShader(int flags, std::string* error) {
  std::string defines = "#version 300 es\n";
  defines += "#define TEXTURED " + std::to_string((flags & kTextured) ? 1 : 0) + "\n";
  defines += "#define LIT_PER_VERTEX " + std::to_string((flags & kLitPerVertex) ? 1 : 0) + "\n";
  defines += "#define LIT_PER_PIXEL " + std::to_string((flags & kLitPerPixel) ? 1 : 0) + "\n";
  defines += "#define FAR_PLANE " + std::to_string((flags & kFarPlane) ? 1 : 0) + "\n";
  defines += "#define TWO_SIDED " + std::to_string((flags & kTwoSided) ? 1 : 0) + "\n";
  auto shader = std::make_unique<MeshShader>();
  if (!shader->program.Build(defines + kMeshVs, defines + kMeshFs, error)) return false;
  const GlProgram& p = shader->program;
  shader->mvp = p.Uniform("u_mvp");
  shader->normalMatrix = p.Uniform("u_normalMatrix");
  shader->uvTransform = p.Uniform("u_uvTransform");
  shader->color = p.Uniform("u_color");
  shader->lightDir = p.Uniform("u_lightDir");
  shader->lightColor = p.Uniform("u_lightColor");
  shader->ambient = p.Uniform("u_ambient");
  shader->glow = p.Uniform("u_glow");
  shader->tex = p.Uniform("u_tex");
  meshShaders_[static_cast<size_t>(flags)] = std::move(shader);
  return true;
}

// Makes the variant current and returns it, or null if it can't be built. It must be called before
// any glUniform call for that variant, as those act on the program in use.
GlesRenderBackend::MeshShader* GlesRenderBackend::UseMeshShader(int flags) {
  if (!meshShaders_[static_cast<size_t>(flags)]) {
    std::string error;
    if (!BuildMeshShader(flags, &error)) {
      Log::Line("GlesRenderBackend: mesh shader " + std::to_string(flags) + ": " + error);
      // A shader with no program marks the failure, so the next call finds the slot filled,
      // returns null below and neither compiles nor logs again.
      meshShaders_[static_cast<size_t>(flags)] = std::make_unique<MeshShader>();  // once
    }
  }
  MeshShader& shader = *meshShaders_[static_cast<size_t>(flags)];
  if (!shader.program.Id()) return nullptr;
  // The scene's light is sent only when the variant changes. Code that binds another program must
  // therefore set currentMeshShader_ to null, or the next mesh would be drawn with the wrong
  // program.
  if (currentMeshShader_ != &shader) {
    currentMeshShader_ = &shader;
    shader.program.Use();
    glUniform1i(shader.tex, 0);
    glUniform3fv(shader.lightDir, 1, &list_.lightDirection[0]);
    glUniform3fv(shader.lightColor, 1, &list_.lightColor[0]);
    glUniform3fv(shader.ambient, 1, &list_.ambient[0]);
  }
  return &shader;
}

// Returns the GPU copy of a mesh, filling the buffers when it is new or its version has changed.
// It may leave another vertex array bound, so callers bind g.vao after their last call here.
GlesRenderBackend::GpuMesh& GlesRenderBackend::MeshFor(const std::shared_ptr<Mesh>& m) {
  auto it = meshes_.find(m->Id());
  bool fresh = it == meshes_.end();
  if (fresh) {
    GpuMesh g;
    g.owner = m;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Twelve floats make a vertex of 48 bytes: position at 0, normal at 12, uv at 24 and colour at
    // 32. The insert further down must keep the same order.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    it = meshes_.emplace(m->Id(), g).first;
  }
  GpuMesh& g = it->second;
  // `fresh` is tested as well because a new entry's version could happen to equal the mesh's own,
  // and its buffers would stay empty.
  if (fresh || g.version != m->Version()) {
    // Interleaved: position, normal, uv, colour.
    static thread_local std::vector<float> data;
    // The buffer keeps its capacity between calls, so a mesh that changes every frame doesn't
    // allocate every time.
    data.clear();
    data.reserve(m->VertexCount() * 12);
    for (size_t i = 0; i < m->VertexCount(); ++i) {
      const glm::vec3& p = m->positions[i];
      // Normals, uvs and colours may be shorter than the positions. The gaps get an upward normal,
      // uv zero and white, which leaves the material's colour unchanged when multiplied.
      glm::vec3 n = i < m->normals.size() ? m->normals[i] : glm::vec3(0, 1, 0);
      glm::vec2 uv = i < m->uvs.size() ? m->uvs[i] : glm::vec2(0.0f);
      glm::vec4 c = i < m->colors.size() ? m->colors[i] : glm::vec4(1.0f);
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // The index buffer binding belongs to the vertex array, so this mesh's array must be bound
    // first; otherwise the bind below would give another mesh these indices. A mesh uploaded a
    // second time is marked dynamic, as it will probably change again.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)), m->indices.data(),
                 fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    g.indexCount = static_cast<GLsizei>(m->indices.size());
    g.version = m->Version();
  }
  return g;
}

bool GlesRenderBackend::InClip(const UiLayout::Box& area) const {
  // A pixel of slack: a pixel is drawn when its centre is inside, so never past the box.
  return area.min.x <= clipDevice_.max.x + 1.0f && area.max.x >= clipDevice_.min.x - 1.0f &&
         area.min.y <= clipDevice_.max.y + 1.0f && area.max.y >= clipDevice_.min.y - 1.0f;
}

void GlesRenderBackend::DrawMeshes(const std::vector<DrawList::MeshItem>& items, Pass pass) {
  if (items.empty()) return;
  const std::vector<UiLayout::Box>& areas = meshAreas_[static_cast<size_t>(pass)];
  glActiveTexture(GL_TEXTURE0);
  if (pass == Pass::Transparent) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // The background is behind everything drawn: it needs no depth of its own.
  glDepthMask(pass == Pass::Opaque ? GL_TRUE : GL_FALSE);
  const size_t first = pass == Pass::Opaque ? opaqueFrom_ : 0;
  for (size_t i = first; i < items.size(); ++i) {
    if (!InClip(areas[i])) continue;  // wholly outside what is being drawn
    const DrawList::MeshItem& item = items[i];
    const Material& mat = *item.material;
    GpuMesh& g = MeshFor(item.mesh);
    if (mat.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    std::shared_ptr<Texture> tex;
    glm::vec4 uvt(1, 1, 0, 0);
    auto slot = mat.Textures().find(Material::kMainTex);
    if (slot != mat.Textures().end()) {
      tex = slot->second.texture;
      uvt = glm::vec4(slot->second.scale, slot->second.offset);
    }
    int flags = tex ? kTextured : 0;
    if (!mat.unlit) flags |= item.flatFaces || mat.litPerVertex ? kLitPerVertex : kLitPerPixel;
    if (mat.doubleSided && !mat.unlit) flags |= kTwoSided;
    if (pass == Pass::Background) flags |= kFarPlane;
    MeshShader* variant = UseMeshShader(flags);
    if (!variant) continue;
    MeshShader& shader = *variant;
    glm::mat4 mvp = list_.viewProjection * item.model;
    glUniformMatrix4fv(shader.mvp, 1, GL_FALSE, &mvp[0][0]);
    if (!mat.unlit) {
      glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, &nm[0][0]);
    }
    if (tex) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
      glUniform4fv(shader.uvTransform, 1, &uvt[0]);
    }
    glUniform4fv(shader.color, 1, &mat.color[0]);
    glUniform1f(shader.glow, mat.GetFloat("_Glow"));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
}

void GlesRenderBackend::DrawShadows() {
  if (list_.shadows.empty()) return;
  MeshShader* variant = UseMeshShader(kTextured);
  if (!variant) return;
  MeshShader& shader = *variant;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  glEnable(GL_CULL_FACE);
  GpuMesh& g = MeshFor(shadowDisc_);
  glBindVertexArray(g.vao);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, softDisc_);
  glUniform1f(shader.glow, 0.0f);
  glm::vec4 uvt(1, 1, 0, 0);
  glUniform4fv(shader.uvTransform, 1, &uvt[0]);
  for (size_t i = 0; i < list_.shadows.size(); ++i) {
    if (!InClip(shadowAreas_[i])) continue;
    const DrawList::Shadow& s = list_.shadows[i];
    glm::mat4 model(1.0f);
    model[0][0] = model[1][1] = model[2][2] = s.radius;
    model[3] = glm::vec4(s.position + glm::vec3(0, 0.01f, 0), 1.0f);
    glm::mat4 mvp = list_.viewProjection * model;
    glUniformMatrix4fv(shader.mvp, 1, GL_FALSE, &mvp[0][0]);
    glm::vec4 c(0.05f, 0.08f, 0.05f, s.alpha);
    glUniform4fv(shader.color, 1, &c[0]);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void GlesRenderBackend::DrawParticles(bool overInterface) {
  if (list_.particleVertices.empty()) return;
  auto inThisPass = [&](const DrawList::ParticleBatch& b) {
    return (b.system && b.system->overInterface) == overInterface;
  };
  if (std::none_of(list_.particleBatches.begin(), list_.particleBatches.end(), inThisPass)) return;
  currentMeshShader_ = nullptr;
  particleProgram_.Use();
  glUniformMatrix4fv(pu_.viewProjection, 1, GL_FALSE, &list_.viewProjection[0][0]);
  glUniform1i(pu_.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  size_t bytes = list_.particleVertices.size() * sizeof(DrawList::ParticleVertex);
  if (bytes > particleCapacity_) {
    particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                  list_.particleVertices.data());
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (const DrawList::ParticleBatch& b : list_.particleBatches) {
    if (!inThisPass(b)) continue;
    if (b.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D,
                  b.system && b.system->texture ? TextureFor(b.system->texture) : softDisc_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex),
                 static_cast<GLsizei>(b.vertexCount));
    ++drawCalls_;
  }
  glDepthMask(GL_TRUE);
}

namespace {

// Cuts a screen quad to a clip box, moving its texture coordinates along; false when
// nothing of it is left.
bool ClipQuad(glm::vec2& lo, glm::vec2& hi, glm::vec2& uvLo, glm::vec2& uvHi,
              const UiLayout::Box& clip) {
  glm::vec2 size = hi - lo;
  if (size.x <= 0 || size.y <= 0) return false;
  glm::vec2 a = glm::max(lo, clip.min), b = glm::min(hi, clip.max);
  if (a.x >= b.x || a.y >= b.y) return false;
  // Texture units per pixel, which may be negative: text has v running from 1 to 0. For a quad
  // from x = 0 to 100 with u from 0 to 1, a clip starting at 25 moves u to 0.25. The new
  // coordinates must be worked out before lo and hi are overwritten.
  glm::vec2 perPixel = (uvHi - uvLo) / size;
  glm::vec2 uvA = uvLo + (a - lo) * perPixel, uvB = uvLo + (b - lo) * perPixel;
  lo = a;
  hi = b;
  uvLo = uvA;
  uvHi = uvB;
  return true;
}

// Where on a quad drawn with the shine shader (kUiFs) the band of `shine` can lighten a pixel:
// along = (u + 0.35 v) / 1.35 within 0.12 of its centre, which runs from -0.25 to 1.25. A
// little wider, for rounding in the shader. Elsewhere the shader gives the plain colour, as
// it does for a shine of 0 or less, so none.
UiLayout::Box ShineBand(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi, float shine) {
  if (!(shine > 0.0f)) return kNoArea;
  if (uvHi.x == uvLo.x || uvHi.y == uvLo.y) return {lo, hi};
  const float slant = 0.35f, centre = -0.25f + 1.5f * shine, half = 0.12f + 0.01f;
  const float a0 = (1.0f + slant) * (centre - half), a1 = (1.0f + slant) * (centre + half);
  const glm::vec2 uvMin = glm::min(uvLo, uvHi), uvMax = glm::max(uvLo, uvHi);
  // u + slant v runs between a0 and a1 on the band.
  const float u0 = std::max(uvMin.x, a0 - slant * uvMax.y);
  const float u1 = std::min(uvMax.x, a1 - slant * uvMin.y);
  const float v0 = std::max(uvMin.y, (a0 - uvMax.x) / slant);
  const float v1 = std::min(uvMax.y, (a1 - uvMin.x) / slant);
  if (!(u0 < u1) || !(v0 < v1)) return kNoArea;
  const glm::vec2 perUv = (hi - lo) / (uvHi - uvLo);
  const glm::vec2 p = lo + (glm::vec2(u0, v0) - uvLo) * perUv;
  const glm::vec2 q = lo + (glm::vec2(u1, v1) - uvLo) * perUv;
  return {glm::min(p, q), glm::max(p, q)};
}

}  // namespace

void GlesRenderBackend::BuildUi() {
  uiVertices_.clear();
  uiQuads_.clear();
  uiAreas_.clear();
  uiMotion_.clear();
  UiLayout::Box* area = nullptr;  // of the element being built
  auto cover = [&](glm::vec2 lo, glm::vec2 hi) {
    if (area->min.x > area->max.x) {
      area->min = lo;
      area->max = hi;
    } else {
      area->min = glm::min(area->min, lo);
      area->max = glm::max(area->max, hi);
    }
  };
  auto quad = [&](const UiLayout::Element& e, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
                  glm::vec2 uvHi, GLuint tex, glm::vec4 color, float shine) {
    if (e.clipped && !ClipQuad(lo, hi, uvLo, uvHi, e.clip)) return;
    cover(lo, hi);
    if (shine >= 0.0f) uiMotion_.back() = ShineBand(lo, hi, uvLo, uvHi, shine);
    uiQuads_.push_back(
        {tex, color, shine, static_cast<GLint>(uiVertices_.size()), nullptr, {lo, hi}});
    uiVertices_.insert(uiVertices_.end(), {{lo.x, lo.y, uvLo.x, uvLo.y},
                                           {hi.x, lo.y, uvHi.x, uvLo.y},
                                           {hi.x, hi.y, uvHi.x, uvHi.y},
                                           {lo.x, lo.y, uvLo.x, uvLo.y},
                                           {hi.x, hi.y, uvHi.x, uvHi.y},
                                           {lo.x, hi.y, uvLo.x, uvHi.y}});
  };
  for (const UiLayout::Element& e : list_.ui) {
    area = &uiAreas_.emplace_back(kNoArea);
    // What moves by itself in it: a shine's band, if that is all (set below), else any of it.
    const bool shineAlone = e.image && e.image->Enabled() && e.image->material &&
                            e.image->material->HasFloat("_TimeController") &&
                            !(e.model && e.model->Enabled());
    uiMotion_.push_back(kNoArea);
    if (e.image && e.image->Enabled()) {
      const Image& img = *e.image;
      glm::vec4 color = img.color;
      if (e.button) color *= e.button->Tint();
      if (color.a > 0.002f) {
        glm::vec2 lo = e.box.min, hi = e.box.max;
        if (img.preserveAspect && img.sprite) {
          float aspect = static_cast<float>(img.sprite->Width()) / img.sprite->Height();
          glm::vec2 size = hi - lo;
          glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                   : glm::vec2(size.x, size.x / aspect);
          lo = e.box.Center() - fit * 0.5f;
          hi = lo + fit;
        }
        float shine = -1.0f;
        if (img.material && img.material->HasFloat("_TimeController"))
          shine = img.material->GetFloat("_TimeController");
        if (img.material) color *= img.material->color;
        quad(e, lo, hi, {0, 0}, {1, 1}, TextureFor(img.sprite), color, shine);
      }
    }
    if (e.model && e.model->Enabled()) {
      UiLayout::Box shown = e.Visible();
      if (shown.max.x > shown.min.x && shown.max.y > shown.min.y) {
        cover(shown.min, shown.max);
        uiQuads_.push_back({0, glm::vec4(0.0f), -1.0f, 0, &e, shown});
      }
    }
    if (e.text && e.text->Enabled()) {
      if (!text_) text_ = std::make_unique<GlTextCache>();
      const Text& t = *e.text;
      const int px = GlTextCache::PixelSize(t, e.pixelsPerUnit);
      const int rim = GlTextCache::OutlinePixels(t, e.pixelsPerUnit);
      if (const GlTextCache::Entry* g = text_->Get(t, px, rim, frame_)) {
        glm::vec2 size(g->width, g->height);
        glm::vec2 c = e.box.Center();
        float x = c.x - size.x * 0.5f;
        if (t.alignment == TextAlign::Left) x = e.box.min.x - g->outline;
        if (t.alignment == TextAlign::Right) x = e.box.max.x - size.x + g->outline;
        glm::vec2 lo(std::round(x), std::round(c.y - size.y * 0.5f));
        // Surfaces are stored from the top row, so v runs downwards.
        quad(e, lo, lo + size, {0, 1}, {1, 0}, g->texture, glm::vec4(1, 1, 1, t.color.a), -1.0f);
      }
    }
    if (!shineAlone) uiMotion_.back() = *area;
  }
}

void GlesRenderBackend::UploadUi() {
  if (uiVertices_.empty()) return;
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  size_t bytes = uiVertices_.size() * sizeof(UiVertex);
  if (bytes > uiCapacity_) {
    uiCapacity_ = std::max(bytes, uiCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), uiVertices_.data());
  glBindVertexArray(0);
}

void GlesRenderBackend::DrawUi(int width, int height) {
  if (uiQuads_.empty()) return;
  const UiShader* current = nullptr;
  auto useUi = [&](const UiShader& ui) {
    current = &ui;
    ui.program.Use();
    glUniform2f(ui.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(ui.tex, 0);
  };
  auto useUiState = [&] {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip_[0], clip_[1], clip_[2], clip_[3]);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    currentMeshShader_ = nullptr;
    current = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  };
  useUiState();
  for (const UiQuad& q : uiQuads_) {
    if (!InClip(q.area)) continue;
    if (q.model) {
      DrawUiModel(*q.model, width, height);
      useUiState();
      continue;
    }
    const UiShader& ui = q.shine > 0.0f ? uiShine_ : uiPlain_;
    if (current != &ui) useUi(ui);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    glUniform4fv(ui.color, 1, &q.color[0]);
    if (&ui == &uiShine_) glUniform1f(ui.shine, q.shine);
    glDrawArrays(GL_TRIANGLES, q.firstVertex, 6);
    ++drawCalls_;
  }
}

void GlesRenderBackend::DrawUiModel(const UiLayout::Element& e, int width, int height) {
  const UiModel& model = *e.model;
  const MeshFilter* filter = e.object->GetComponent<MeshFilter>();
  const MeshRenderer* renderer = e.object->GetComponent<MeshRenderer>();
  if (!filter || !filter->mesh || filter->mesh->indices.empty() || !renderer ||
      !renderer->Enabled())
    return;
  // Screen pixels to clip space; depth runs away from the viewer over a generous range.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float depth = 2.0f * std::max(w, h);
  glm::mat4 toClip(1.0f);
  toClip[0][0] = 2.0f / w;
  toClip[1][1] = 2.0f / h;
  toClip[2][2] = 1.0f / depth;
  toClip[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
  glm::mat4 place = model.ScreenMatrix(e.box);
  glm::mat4 mvp = toClip * place;
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(place)));

  // The shown part of its box, in the pixels of what is drawn into (the window's, when the
  // device screen is drawn scaled into it).
  UiLayout::Box shown = e.Visible();
  const glm::vec2 perPixel(viewport_[2] / w, viewport_[3] / h);
  // Within the part of the frame being drawn.
  const glm::vec2 clipLo(clip_[0], clip_[1]), clipHi = clipLo + glm::vec2(clip_[2], clip_[3]);
  const glm::vec2 lo =
      glm::max(clipLo, glm::floor(glm::vec2(viewport_[0], viewport_[1]) + shown.min * perPixel));
  const glm::vec2 hi =
      glm::min(clipHi, glm::ceil(glm::vec2(viewport_[0], viewport_[1]) + shown.max * perPixel));
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
            static_cast<GLsizei>(hi.y - lo.y));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);

  glActiveTexture(GL_TEXTURE0);
  const glm::vec3 light = glm::normalize(model.lightDirection);
  GpuMesh& g = MeshFor(filter->mesh);
  for (const auto& material : renderer->SharedMaterials()) {
    if (!material) continue;
    const Material& mat = *material;
    std::shared_ptr<Texture> tex;
    glm::vec4 uvt(1, 1, 0, 0);
    auto slot = mat.Textures().find(Material::kMainTex);
    if (slot != mat.Textures().end()) {
      tex = slot->second.texture;
      uvt = glm::vec4(slot->second.scale, slot->second.offset);
    }
    MeshShader* variant = UseMeshShader((tex ? kTextured : 0) | (mat.unlit ? 0 : kLitPerPixel) |
                                        (mat.doubleSided && !mat.unlit ? kTwoSided : 0));
    if (!variant) continue;
    MeshShader& shader = *variant;
    // The model's own light, not the scene's.
    glUniform3fv(shader.lightDir, 1, &light[0]);
    glUniform3fv(shader.lightColor, 1, &model.lightColor[0]);
    glUniform3fv(shader.ambient, 1, &model.ambient[0]);
    glUniformMatrix4fv(shader.mvp, 1, GL_FALSE, &mvp[0][0]);
    if (!mat.unlit) glUniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, &nm[0][0]);
    if (mat.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    if (mat.transparent)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    if (tex) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(tex));
      glUniform4fv(shader.uvTransform, 1, &uvt[0]);
    }
    glUniform4fv(shader.color, 1, &mat.color[0]);
    glUniform1f(shader.glow, mat.GetFloat("_Glow"));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

// Copies the offscreen frame into the window, scaled to the rectangle from Window::Fit, with black
// around it.
void GlesRenderBackend::PresentToWindow(int width, int height) {
  glm::ivec2 drawable = window_.DrawableSize();
  Window::Rect r = Window::Fit({width, height}, drawable);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  // Both the clear and the blit obey the scissor, so one left on would cut the picture.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // At equal size the copy is exact and needs no filtering; otherwise linear filtering smooths the
  // scaling.
  bool same = r.width == width && r.height == height;
  glBlitFramebuffer(0, 0, width, height, r.x, r.y, r.x + r.width, r.y + r.height,
                    GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  // The frame loop shows it with Window::Swap once the frame is over.
}

// Frees GPU copies whose mesh or texture no longer exists. The caches hold weak references, so
// they don't keep those objects alive themselves. Render calls this every 300 frames and after
// drawing, when no quad needs the names any more.
void GlesRenderBackend::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (text_) text_->Evict(frame_, 120);
}

void GlesRenderBackend::TellDamage(int width, int height) {
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  damage_.Begin(list_.FrameKey(), {width, height});
  // One piece of the scene: its screen box, kept for leaving out draws outside the part
  // being drawn, or everywhere when it cannot be told.
  auto tell = [&](uint64_t look, const glm::vec3& lo, const glm::vec3& hi, const glm::mat4& model,
                  bool farPlane, uint64_t steadyLook, std::vector<UiLayout::Box>& areas) {
    UiLayout::Box box;
    if (list_.ScreenBoxOf(lo, hi, model, screen, box, farPlane)) {
      damage_.Add(look, box, steadyLook);
      areas.push_back(box);
    } else {
      damage_.AddEverywhere(look);
      areas.push_back(kEverywhere);
    }
  };
  // Without a camera no mesh is drawn; the groups stay, so the interface's is still the last.
  // In the order of Pass, which indexes meshAreas_.
  size_t pass = 0;
  for (const auto* items : {&list_.opaque, &list_.background, &list_.transparent}) {
    const bool farPlane = items == &list_.background;
    std::vector<UiLayout::Box>& areas = meshAreas_[pass++];
    areas.clear();
    if (list_.hasCamera)
      for (const DrawList::MeshItem& item : *items) {
        const Mesh::Bounds& bounds = item.mesh->LocalBounds();
        const uint64_t look = DrawList::LookOf(item);
        tell(look, bounds.min, bounds.max, item.model, farPlane,
             item.material->ambientMotion ? DrawList::LookOf(item, true) : look, areas);
      }
    damage_.NextGroup();
  }
  shadowAreas_.clear();
  if (list_.hasCamera)
    for (const DrawList::Shadow& s : list_.shadows) {
      glm::vec3 lo, hi;
      DrawList::ShadowBounds(s, lo, hi);
      const uint64_t look = DrawList::LookOf(s);
      tell(look, lo, hi, glm::mat4(1.0f), false, look, shadowAreas_);
    }
  damage_.NextGroup();
  for (size_t i = 0; i < list_.ui.size(); ++i) {
    const UiLayout::Element& e = list_.ui[i];
    const uint64_t look = DrawList::LookOf(e);
    const bool ambient = e.image && e.image->material && e.image->material->ambientMotion;
    if (!ambient) {
      damage_.Add(look, uiAreas_[i]);
      continue;
    }
    damage_.Add(look, uiAreas_[i], DrawList::LookOf(e, true), uiMotion_[i]);
  }
}

void GlesRenderBackend::DrawPicture(const std::array<GLint, 4>& clip, int width, int height,
                                    size_t opaqueFrom) {
  clip_ = clip;
  // The same rectangle in device pixels, where the pieces' screen boxes are.
  const glm::vec2 origin(viewport_[0], viewport_[1]);
  const glm::vec2 perPixel(static_cast<float>(width) / viewport_[2],
                           static_cast<float>(height) / viewport_[3]);
  clipDevice_.min = (glm::vec2(clip[0], clip[1]) - origin) * perPixel;
  clipDevice_.max = (glm::vec2(clip[0] + clip[2], clip[1] + clip[3]) - origin) * perPixel;
  glEnable(GL_SCISSOR_TEST);
  glScissor(clip[0], clip[1], clip[2], clip[3]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CW);  // the world is left-handed (x right, y up, z forward)
  glCullFace(GL_BACK);
  const bool overKept = opaqueFrom != FrameDamage::kNone;
  if (overKept) {
    ++rectsOverKept_;
    // Only opaque meshes from `opaqueFrom` on changed, in place. Drawn again where they are
    // in front (depth equal to the kept depth: the same vertices and program give the same
    // depth), marking those pixels; what is drawn over the opaque meshes goes on those
    // pixels alone. Elsewhere the kept picture is what a whole redraw would give.
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_EQUAL);
    opaqueFrom_ = opaqueFrom;
    DrawMeshes(list_.opaque, Pass::Opaque);
    opaqueFrom_ = 0;
    glDepthFunc(GL_LEQUAL);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  } else {
    glm::vec4 clear = list_.hasCamera ? list_.clearColor : glm::vec4(0, 0, 0, 1);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // The stencil too, though unused here: depth and stencil share one buffer, and clearing
    // depth alone would be a masked clear, read and written back pixel by pixel.
    glClearStencil(0);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  if (list_.hasCamera) {
    if (!overKept) {
      DrawMeshes(list_.opaque, Pass::Opaque);
      // Behind everything: it shows nowhere an opaque mesh is in front.
      DrawMeshes(list_.background, Pass::Background);
    }
    DrawShadows();
    DrawMeshes(list_.transparent, Pass::Transparent);
    DrawParticles(false);
  }
  DrawUi(width, height);
  if (list_.hasCamera) {
    // Over the screens, with nothing of the scene in front of them.
    glDisable(GL_DEPTH_TEST);
    DrawParticles(true);
  }
  if (overKept) glDisable(GL_STENCIL_TEST);
  glBindVertexArray(0);
  pixelsDrawn_ += static_cast<long long>(clip[2]) * clip[3];
}

void GlesRenderBackend::Render(Scene& scene) {
  ++frame_;
  drawCalls_ = 0;
  pixelsDrawn_ = 0;
  rectsOverKept_ = 0;
  const int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
  list_.Build(scene);
  currentMeshShader_ = nullptr;  // the light may have changed: set it again on first use
  BuildUi();
  TellDamage(w, h);

  // Whether the target still holds the picture of the frame before, over which the damage
  // is told.
  const bool direct = present && !drawOffscreen;
  const glm::ivec2 drawable = window_.DrawableSize();
  const Target target = direct ? Target::Window : Target::Offscreen;
  bool kept = false;
  if (direct) {
    const bool exposed = window_.TakeRedrawNeeded();
    kept = lastTarget_ == Target::Window && !exposed && drawable == shownDrawable_;
  } else {
    EnsureTarget(w, h);
    kept = lastTarget_ == Target::Offscreen && haveFrame_;
  }
  if (!kept) damage_.Forget();
  const std::vector<FrameDamage::Rect>& damaged = damage_.End();
  onlyAmbientChanged_ = damage_.OnlyAmbient();
  lastTarget_ = target;
  shownDrawable_ = drawable;
  frameDrawn_ = true;
  shownAreas_.clear();
  const Window::Rect whole{0, 0, drawable.x, drawable.y};

  if (damaged.empty() && (direct ? skipUnchangedFrames : partialRedraw)) {
    // The picture is the one the target holds.
    if (direct) {
      frameDrawn_ = false;  // and the one the window shows
    } else if (present) {
      PresentToWindow(w, h);
      shownAreas_.push_back(whole);
    }
    if (frame_ % 300 == 0) Sweep();
    return;
  }
  // Only what changed, over the picture kept: the offscreen target keeps it always, the
  // window's back buffer only while it is shown by copying rather than swapped away.
  const bool partial = partialRedraw && !damage_.Whole() && !damaged.empty() &&
                       (!direct || window_.BackBufferKept());

  std::vector<std::array<GLint, 4>>& clips = clips_;
  clips.clear();
  clipsOpaqueFrom_.clear();
  auto addClip = [&](const std::array<GLint, 4>& clip, size_t rect) {
    clips.push_back(clip);
    clipsOpaqueFrom_.push_back(partial ? OverKeptFrom(damaged[rect], rect, direct)
                                       : FrameDamage::kNone);
  };
  if (direct) {
    // Straight into the window's back buffer: bars where the device screen leaves room, the
    // device screen in its rectangle.
    const Window::Rect r = Window::Fit({w, h}, drawable);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!partial && (r.width != drawable.x || r.height != drawable.y)) {
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, drawable.x, drawable.y);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    viewport_ = {r.x, r.y, r.width, r.height};
    if (partial) {
      // Device pixels to the window's, a pixel wider each way where the scale blurs edges.
      const float sx = static_cast<float>(r.width) / w, sy = static_cast<float>(r.height) / h;
      for (size_t k = 0; k < damaged.size(); ++k) {
        const FrameDamage::Rect& d = damaged[k];
        const int x0 = std::max(r.x, static_cast<int>(std::floor(r.x + d.x * sx)) - 1);
        const int y0 = std::max(r.y, static_cast<int>(std::floor(r.y + d.y * sy)) - 1);
        const int x1 =
            std::min(r.x + r.width, static_cast<int>(std::ceil(r.x + (d.x + d.width) * sx)) + 1);
        const int y1 =
            std::min(r.y + r.height, static_cast<int>(std::ceil(r.y + (d.y + d.height) * sy)) + 1);
        if (x1 > x0 && y1 > y0) addClip({x0, y0, x1 - x0, y1 - y0}, k);
      }
    } else {
      addClip(viewport_, 0);
    }
    haveFrame_ = false;  // nothing kept to read back
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    viewport_ = {0, 0, w, h};
    if (partial)
      for (size_t k = 0; k < damaged.size(); ++k)
        addClip({damaged[k].x, damaged[k].y, damaged[k].width, damaged[k].height}, k);
    else
      addClip(viewport_, 0);
  }
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  UploadUi();
  for (size_t k = 0; k < clips.size(); ++k) DrawPicture(clips[k], w, h, clipsOpaqueFrom_[k]);
  glDisable(GL_SCISSOR_TEST);
  if (direct) {
    if (partial)
      for (const auto& c : clips) shownAreas_.push_back({c[0], c[1], c[2], c[3]});
    else
      shownAreas_.push_back(whole);
  } else {
    haveFrame_ = true;
    if (present) {
      PresentToWindow(w, h);
      shownAreas_.push_back(whole);
    }
  }
  if (frame_ % 300 == 0) Sweep();
}

size_t GlesRenderBackend::OverKeptFrom(const FrameDamage::Rect& rect, size_t index,
                                       bool direct) const {
  constexpr size_t none = FrameDamage::kNone;
  if (!overKeptRedraw || !damage_.OnlyAmbient() || (direct && !windowStencil_) ||
      damage_.GroupsOf(index) != 1u || !list_.hasCamera)
    return none;
  // A model in the interface clears the depth under it: none may meet the rectangle.
  const glm::vec2 lo(rect.x, rect.y), hi = lo + glm::vec2(rect.width, rect.height);
  for (const UiQuad& q : uiQuads_)
    if (q.model && q.area.min.x < hi.x && lo.x < q.area.max.x && q.area.min.y < hi.y &&
        lo.y < q.area.max.y)
      return none;
  return damage_.FirstChanged(0);
}

// Gives the last offscreen frame as RGBA rows from the top, or false when there is none, as after
// drawing straight to the window. The size is the target's own, since the screen size may have
// changed since then.
bool GlesRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!haveFrame_ || !fbo_) return false;
  width = targetW_;
  height = targetH_;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glFinish();  // some drivers (Mesa's pbuffer surfaces) read stale pixels otherwise
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads from the bottom row up; images are stored from the top.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in; with a height of 5 it swaps 0 with 4 and 1 with 3, and row 2
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + y * row;
    uint8_t* b = rgba.data() + (height - 1 - y) * row;
    std::copy(a, a + row, tmp.data());
    std::copy(b, b + row, a);
    std::copy(tmp.data(), tmp.data() + row, b);
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
  return true;
}

// Returns false without a log line when there is no frame to read; a failed write is logged.
bool GlesRenderBackend::Screenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) return false;
  std::string error;
  if (!PngWriter::Write(path, w, h, rgba, &error)) {
    Log::Line("Screenshot: " + error);
    return false;
  }
  return true;
}

}  // namespace zen
