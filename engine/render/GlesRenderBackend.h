#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextCache.h"
#include "engine/render/RenderBackend.h"

namespace zen {

class Window;

// Draws the scene with OpenGL ES 3.0 into the window: lit (one directional light plus
// ambient), unlit and transparent meshes, blob shadows, particle billboards, then the UI
// canvases by sort order. Each frame is drawn at the device screen size into an
// offscreen target and then copied scaled into the window's back buffer (the frame loop
// shows it with Window::Swap), so a screenshot is always the device screen's picture of
// the last frame.
//
// Meshes and textures are uploaded once and kept while their owners live (again after
// MarkChanged); per-frame buffers keep their storage, so a steady frame allocates nothing.
class GlesRenderBackend : public RenderBackend {
 public:
  // Needs the window's GL context current. Null with the reason in `error` when the
  // shaders cannot be built.
  static std::unique_ptr<GlesRenderBackend> Create(Window& window, std::string* error);
  ~GlesRenderBackend() override;

  void Render(Scene& scene) override;
  bool Screenshot(const std::string& path) override;
  bool IsHeadless() const override { return false; }

  // The last frame's pixels, RGBA rows from the top; false before the first frame.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const DrawList& LastDrawList() const { return list_; }
  // Draw calls issued in the last frame.
  int DrawCalls() const { return drawCalls_; }
  // Copy frames into the window (off: draw offscreen only).
  bool present = true;

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint32_t version = 0;
    GLuint id = 0;
  };

  explicit GlesRenderBackend(Window& window);
  bool Init(std::string* error);
  void EnsureTarget(int width, int height);
  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  void Upload(GpuTexture& gpu, const Texture& t);
  void DrawMeshes(const std::vector<DrawList::MeshItem>& items, bool transparent);
  void DrawShadows();
  void DrawParticles();
  void DrawUi(int width, int height);
  // A mesh shown in the UI (UiModel), over what the UI drew so far.
  void DrawUiModel(const UiLayout::Element& e, int width, int height);
  void PresentToWindow(int width, int height);
  void Sweep();

  Window& window_;
  DrawList list_;
  GlProgram meshProgram_, particleProgram_, uiProgram_;
  struct {
    GLint mvp, model, normalMatrix, uvTransform, color, lightDir, lightColor, ambient, unlit, glow,
        tex;
  } mu_{};
  struct {
    GLint viewProjection, tex;
  } pu_{};
  struct {
    GLint screen, color, tex, shine;
  } uu_{};

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  GLuint white_ = 0, softDisc_ = 0;
  std::shared_ptr<Mesh> shadowDisc_;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  size_t particleCapacity_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  size_t uiCapacity_ = 0;
  struct UiVertex {
    float x, y, u, v;
  };
  struct UiQuad {
    GLuint texture;
    glm::vec4 color;
    float shine;  // < 0: none
    GLint firstVertex;
    const UiLayout::Element* model;  // set: a UiModel drawn at this point instead
  };
  std::vector<UiVertex> uiVertices_;
  std::vector<UiQuad> uiQuads_;
  std::unique_ptr<GlTextCache> text_;

  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  bool haveFrame_ = false;
  long frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace zen
