#include "app/WindowOpening.h"

#include <cstdlib>

#include "engine/render/GlesRenderBackend.h"

namespace zentoro {

WindowOpening::WindowOpening(const zen::Window::Options& options) {
#ifndef __EMSCRIPTEN__
  // Before the thread starts: the environment must not change while another thread reads it.
  composeTableSkipped_ =
      !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#endif
  std::promise<bool> displayAnswers;
  displayAnswers_ = displayAnswers.get_future().share();
#ifdef __EMSCRIPTEN__
  opening_ =
      std::async(std::launch::deferred, &WindowOpening::Open, options, std::move(displayAnswers));
  opening_.wait();
#else
  opening_ =
      std::async(std::launch::async, &WindowOpening::Open, options, std::move(displayAnswers));
#endif
}

WindowOpening::~WindowOpening() {
  if (opening_.valid()) Take();  // the result, untaken, closes here on this thread
}

bool WindowOpening::DisplayAnswers() {
  return displayAnswers_.get();
}

WindowOpening::Result WindowOpening::Take() {
  Result r = opening_.get();
#ifndef __EMSCRIPTEN__
  // Taken back once the display is open, so that nothing the game starts (a browser for a
  // link) inherits it.
  if (composeTableSkipped_) unsetenv("XCOMPOSEFILE");
  composeTableSkipped_ = false;
  std::string why;
  if (r.window && !r.window->TakeContext(&why)) {
    r.renderer.reset();
    r.window.reset();
    r.error = "cannot draw in the window (" + why + ")";
  }
#endif
  return r;
}

WindowOpening::Result WindowOpening::Open(zen::Window::Options options,
                                          std::promise<bool> displayAnswers) {
  Result r;
  r.window = std::make_unique<zen::Window>();
  std::string why = r.window->ConnectDisplay();
  displayAnswers.set_value(why.empty());
  if (why.empty()) why = r.window->OpenOnDisplay(options);
  if (!why.empty()) {
    r.window.reset();
    r.error = "cannot open a window (" + why + ")";
    return r;
  }
  r.renderer = zen::GlesRenderBackend::Create(*r.window, &why);
  if (!r.renderer) {
    r.window.reset();
    r.error = "cannot draw in the window (" + why + ")";
    return r;
  }
#ifndef __EMSCRIPTEN__
  // For the thread that draws to take.
  if (!r.window->ReleaseContext(&why)) {
    r.renderer.reset();
    r.window.reset();
    r.error = "cannot draw in the window (" + why + ")";
  }
#endif
  return r;
}

}  // namespace zentoro
