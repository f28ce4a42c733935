#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextCache.h"
#include "engine/render/RenderBackend.h"

namespace zen {

// Draws the scene with OpenGL ES 3.0 into the window: lit (one directional light plus
// ambient), unlit and transparent meshes, a background (sky) behind them, blob shadows, particle
// billboards, then the UI canvases by sort order. By default each frame is drawn at the device
// screen size into an offscreen target and then copied scaled into the window's back buffer (the
// frame loop shows it with Window::Swap), so a screenshot is always the device screen's picture of
// the last frame. A player's window draws straight into the back buffer instead
// (drawOffscreen off): the same picture at the window's own resolution, without the
// full-screen copy, which costs a software rasterizer a quarter of the frame.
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

  // The interface's texts, made on the first frame that draws one unless given here (with
  // texts rendered ahead, GlTextCache::RenderAhead).
  void UseTexts(std::unique_ptr<GlTextCache> texts) { text_ = std::move(texts); }

  // The last frame's pixels, RGBA rows from the top; false before the first frame.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  const DrawList& LastDrawList() const { return list_; }
  // Draw calls issued in the last frame.
  int DrawCalls() const { return drawCalls_; }
  // Copy frames into the window (off: draw offscreen only).
  bool present = true;
  // Draw into the device-sized target first, so ReadPixels and Screenshot have the frame;
  // off (with present): straight into the window, and nothing to read back.
  bool drawOffscreen = true;
  // Straight into the window, a frame whose picture is the one already shown (nothing it
  // draws changed, the window neither exposed nor resized) is not drawn again, and the loop
  // leaves the window as it is (see FrameDrawn): an unchanging menu costs next to nothing.
  bool skipUnchangedFrames = false;
  // Draws only the rectangles of the screen that changed since the frame before (see
  // FrameDamage), over the picture kept in the target: the offscreen target always keeps its
  // picture; the window's back buffer keeps it where the window shows frames by copying parts
  // of it (Window::BackBufferKept), elsewhere every frame is drawn whole. The picture is the
  // one a whole redraw gives. An unchanged frame is then not drawn again offscreen either.
  bool partialRedraw = false;
  // Where the last frame changed the window's back buffer (drawable pixels), for
  // Window::Show; empty when nothing went to the window.
  const std::vector<Window::Rect>& ShownAreas() const { return shownAreas_; }
  // Pixels drawn in the last frame (the rectangles redrawn, each counted once per pass).
  long long PixelsDrawn() const { return pixelsDrawn_; }
  // Whether the last Render drew a new picture into the window's back buffer to be shown.
  bool FrameDrawn() const { return frameDrawn_; }
  // Whether all that changed in the last frame was ambient motion (FrameDamage::OnlyAmbient),
  // or nothing: such frames may come at a lower rate while nobody plays.
  bool OnlyAmbientChanged() const { return onlyAmbientChanged_; }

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
    int width = 0, height = 0, levels = 0;  // of its storage, once made
  };

  explicit GlesRenderBackend(Window& window);
  bool Init(std::string* error);
  void EnsureTarget(int width, int height);
  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  void Upload(GpuTexture& gpu, const Texture& t);
  void UploadMipmaps(const Texture& t);
  // One variant of the mesh shader: a sum of these flags.
  // kTwoSided: both faces are drawn (no culling), each lit from its own side.
  enum MeshShading {
    kTextured = 1,
    kLitPerVertex = 2,
    kLitPerPixel = 4,
    kFarPlane = 8,
    kTwoSided = 16
  };
  static constexpr int kMeshVariants = 32;
  struct MeshShader {
    GlProgram program;
    GLint mvp = -1, normalMatrix = -1, uvTransform = -1, color = -1, lightDir = -1, lightColor = -1,
          ambient = -1, glow = -1, tex = -1;
  };
  bool BuildMeshShader(int flags, std::string* error);
  // Makes the variant current (building it on first use), with this frame's light set once;
  // null when it cannot be built (logged once).
  MeshShader* UseMeshShader(int flags);
  enum class Pass { Opaque, Background, Transparent };
  void DrawMeshes(const std::vector<DrawList::MeshItem>& items, Pass pass);
  void DrawShadows();
  // The particle batches drawn with the scene, or those drawn over the interface.
  void DrawParticles(bool overInterface);
  // The interface's quads for this frame, and the screen area each element covers.
  void BuildUi();
  void UploadUi();
  void DrawUi(int width, int height);
  // Tells damage_ what this frame draws, piece by piece.
  void TellDamage(int width, int height);
  // Clears and draws the whole frame within one rectangle of the target (x, y, w, h).
  void DrawPicture(const std::array<GLint, 4>& clip, int width, int height);
  // A mesh shown in the UI (UiModel), over what the UI drew so far.
  void DrawUiModel(const UiLayout::Element& e, int width, int height);
  void PresentToWindow(int width, int height);
  void Sweep();

  Window& window_;
  DrawList list_;
  std::array<std::unique_ptr<MeshShader>, kMeshVariants> meshShaders_;
  MeshShader* currentMeshShader_ = nullptr;
  GlProgram particleProgram_;
  struct {
    GLint viewProjection, tex;
  } pu_{};
  // The interface's images: most plain, a few with a shine sweeping across them.
  struct UiShader {
    GlProgram program;
    GLint screen = -1, color = -1, tex = -1, shine = -1;
  };
  UiShader uiPlain_, uiShine_;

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
    UiLayout::Box area;              // device pixels
  };
  std::vector<UiVertex> uiVertices_;
  std::vector<UiQuad> uiQuads_;
  std::unique_ptr<GlTextCache> text_;

  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  bool haveFrame_ = false;
  bool frameDrawn_ = false;
  bool onlyAmbientChanged_ = false;
  // Where this frame is drawn (x, y, width, height in the target's pixels), and the part of
  // it being drawn now, which a scissor keeps drawing inside.
  std::array<GLint, 4> viewport_{0, 0, 1, 1};
  std::array<GLint, 4> clip_{0, 0, 1, 1};
  std::vector<std::array<GLint, 4>> clips_;
  enum class Target { None, Window, Offscreen };
  Target lastTarget_ = Target::None;  // where the last told frame went
  glm::ivec2 shownDrawable_{0};
  FrameDamage damage_;
  std::vector<UiLayout::Box> uiAreas_;  // one per list_.ui element
  // Where each element's ambient motion shows this frame: a shine's band, else all its area.
  std::vector<UiLayout::Box> uiMotion_;
  // Each mesh's screen box (device pixels), by pass, and each shadow's: a draw wholly
  // outside the rectangle being drawn is left out.
  std::array<std::vector<UiLayout::Box>, 3> meshAreas_;
  std::vector<UiLayout::Box> shadowAreas_;
  UiLayout::Box clipDevice_;  // clip_ in device pixels
  bool InClip(const UiLayout::Box& area) const;
  std::vector<Window::Rect> shownAreas_;
  long long pixelsDrawn_ = 0;
  long frame_ = 0;
  int drawCalls_ = 0;
};

}  // namespace zen
