#pragma once
#include <future>
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace zen {
class GlesRenderBackend;
}  // namespace zen

namespace zentoro {

// The game's window, its GL context and the renderer's programs, made on a thread of their
// own while the game loads its menu on the thread that will draw: opening a window mostly
// waits for the GL driver to load and the display to answer, which the loading need not
// wait for. Take hands both over, the context current on the calling thread. (In a browser
// there is no other thread: the window opens at once.)
//
// The game takes no typed text, so the X input method that the display opens is kept from
// reading the locale's table of compose sequences (thousands of lines, parsed a character at
// a time: 10-20 ms of the start) while the window opens, unless the player named a table of
// their own (XCOMPOSEFILE).
class WindowOpening {
 public:
  // What opening gave: the window and its renderer, or a line for the player saying why not.
  struct Result {
    std::unique_ptr<zen::Window> window;
    std::unique_ptr<zen::GlesRenderBackend> renderer;
    std::string error;  // empty when both were made
  };

  explicit WindowOpening(const zen::Window::Options& options);
  ~WindowOpening();  // waits for the opening, and closes what was not taken
  WindowOpening(const WindowOpening&) = delete;
  WindowOpening& operator=(const WindowOpening&) = delete;

  // Waits until the display answered (or did not: Take then says why). Nothing of the game
  // need load before: a run without a display stops as soon as it can, and writes nothing.
  bool DisplayAnswers();
  // Waits until the window is open (or failed to); once only.
  Result Take();

 private:
  static Result Open(zen::Window::Options options, std::promise<bool> displayAnswers);

  std::shared_future<bool> displayAnswers_;
  std::future<Result> opening_;
  bool composeTableSkipped_ = false;  // XCOMPOSEFILE set here, to be taken back
};

}  // namespace zentoro
