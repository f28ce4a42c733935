#pragma once
#include <string>

namespace zen {

class Scene;

// Draws the running scene once a frame. The null backend draws nothing, so the whole game
// runs headless; the GLES3 backend draws into the window.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(Scene& scene) = 0;
  // Writes the last drawn frame as PNG; false where nothing is drawn.
  virtual bool Screenshot(const std::string& path) = 0;
  virtual bool IsHeadless() const = 0;
};

class NullRenderBackend : public RenderBackend {
 public:
  void Render(Scene&) override {}
  bool Screenshot(const std::string&) override { return false; }
  bool IsHeadless() const override { return true; }
};

}  // namespace zen
