/*
 * Opens a hidden 320 by 480 window, gives the engine a GLES renderer on it and reads back the
 * drawn pixels. Open must succeed first; until then Capture and Save return false.
 */
#include "support/DrawnWindow.h"

#include <cstdlib>

#include "engine/render/GlesRenderBackend.h"
#include "engine/runtime/Engine.h"

namespace zentest {

glm::u8vec4 Picture::At(int x, int yUp) const {
  // Rows are stored from the top, so with a height of 480 a yUp of 0 reads row 479. Nothing checks
  // the range: x and yUp must lie inside the picture.
  const size_t i = (static_cast<size_t>(height - 1 - yUp) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

double Picture::Share(int x0, int y0, int x1, int y1, bool (*test)(glm::u8vec4)) const {
  long hits = 0, all = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++all) hits += test(At(x, y));
  // An empty box gives 0 instead of dividing by zero.
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

bool DrawnWindow::HaveDisplay() {
  // A variable that is set but empty counts as no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

std::string DrawnWindow::Open(zen::Engine& engine) {
  zen::Window::Options options;
  options.width = 320;
  options.height = 480;
  options.vsync = false;
  options.hidden = true;
  options.screenFollowsWindow = false;
  if (std::string why = window_.Open(options); !why.empty()) return why;
  std::string error;
  auto backend = zen::GlesRenderBackend::Create(window_, &error);
  if (!backend) return error;
  // Kept before the move, which gives the engine ownership; this object must not use it after the
  // engine drops its renderer.
  renderer_ = backend.get();
  engine.SetRenderer(std::move(backend));
  return "";
}

bool DrawnWindow::Capture(Picture& out) const {
  return renderer_ && renderer_->ReadPixels(out.rgba, out.width, out.height);
}

bool DrawnWindow::Save(const std::string& path) const {
  return renderer_ && renderer_->Screenshot(path);
}

}  // namespace zentest
