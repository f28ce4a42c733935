#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/SubBufferCopy.h"

struct SDL_Window;

namespace zen {

// The game's desktop window: portrait, resizable, high-DPI aware, with an OpenGL ES 3.0
// context. It turns SDL's events into the engine's input: mouse button 0 and the first
// touch drive the pointer (device pixels, origin bottom-left), Escape and the Android back
// key press Escape, losing focus or being minimised and regaining focus send the app to the
// background and back, closing the window asks the engine to quit. Mouse-wheel turns go to
// the listener set with OnWheel (the app hands them to the UI).
//
// The device screen (Screen::Width/Height) is what the game draws at. By default it
// follows the window's drawable size; with a fixed device size the picture is scaled into
// the window with bars at the sides (a phone screen shown on a desktop).
//
// In a browser the window is the page's canvas: as tall as the page and as wide as it is up
// to the game's 2:3 portrait shape (a phone fills it, a desktop page shows bars), at the
// screen's own pixel density, and it follows the page when that is resized or turned. The
// browser paces the frames. The first touch makes the page full screen and lets its sound
// play (see BrowserPage).
class Window {
 public:
  struct Options {
    std::string title = "Zentoro";
    // Window height as a share of the display's usable height (width is 2/3 of it).
    float heightShare = 0.85f;
    // Window size in screen units; 0 = from heightShare.
    int width = 0, height = 0;
    bool screenFollowsWindow = true;
    bool vsync = true;
    // Where the swap does not wait for the display (no vsync: Xvfb's software GL refuses the
    // swap interval, some drivers take it and ignore it), Swap sleeps out the rest of the
    // display's refresh period instead of letting the loop draw frames nobody sees. Off for
    // benchmarks that time frames back to back.
    bool paceToDisplay = true;
    bool hidden = false;
    // Losing focus (or being minimised) sends the app to the background. A scripted run
    // turns this off: another window taking the focus must not change a replay.
    bool focusPausesApp = true;
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its GL context; empty on success, else one line saying why
  // (no display, no GLES 3.0 context).
  std::string Open(const Options& options);
  std::string Open() { return Open(Options{}); }
  // Open's two steps: SDL's video on the display (the step that fails without one), then the
  // window and its context there.
  std::string ConnectDisplay();
  std::string OpenOnDisplay(const Options& options);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  // The GL context is current on the thread that opened the window. A window opened on
  // another thread (while the game loads) hands it over: that thread releases it, then the
  // thread that draws takes it. False, with SDL's reason in `why`, where the GL refuses.
  bool ReleaseContext(std::string* why = nullptr);
  bool TakeContext(std::string* why = nullptr);

  // Whether this thread has a GL context to call (any window's): none once its window closed.
  static bool ContextCurrent();

  // Handles all pending events. False once the window has been asked to close (the
  // engine's quit is requested too).
  bool PumpEvents();
  // Whoever takes the mouse wheel's turns (notches; +y away from the user), given during
  // PumpEvents; none by default.
  void OnWheel(std::function<void(glm::vec2 notches)> listener) { onWheel_ = std::move(listener); }
  // Shows the frame drawn into the window's GL surface (paced, see Options).
  void Swap();
  // Keeps to the display's pace for a frame that shows nothing new (nothing is swapped).
  void SkipSwap();
  struct Rect;
  // Shows a frame of which only `areas` (drawable pixels) changed. Where the swap does not
  // wait for the display anyway and the GL can copy part of the back buffer to the screen
  // (see SubBufferCopy), only those areas are copied and the back buffer keeps the whole
  // picture (BackBufferKept); otherwise the whole frame is swapped. Paced as Swap.
  void Show(const std::vector<Rect>& areas);
  // The back buffer still holds the whole picture shown last, so the next frame may draw
  // only what changed over it: every frame since the window was last swapped was shown
  // by copying.
  bool BackBufferKept() const { return backBufferKept_; }
  // Whether Show copies areas rather than swapping (false: the back buffer is swapped away).
  bool ShowsAreas() const { return subBufferCopy_.Available() && !swapWaits_; }
  // True once after the window was shown, exposed or resized: what it showed may be gone.
  bool RedrawNeeded() const { return redrawNeeded_; }  // the same, left for the renderer
  bool TakeRedrawNeeded() {
    bool r = redrawNeeded_;
    redrawNeeded_ = false;
    return r;
  }
  // The display's refresh period in seconds (1/60 where the display does not say).
  double RefreshPeriod() const { return refreshPeriod_; }
  // How many refresh periods the loop waits after the frame being shown before it starts
  // the next (1: every refresh). Where the loop paces itself, input that comes meanwhile
  // ends the wait at once. A frame rate for a picture that only moves by itself.
  void SetFramePeriods(int periods) { framePeriods_ = std::max(1, periods); }
  // Seconds since the window last had an event (input, focus, exposure); from its opening.
  double SecondsSinceInput() const;

  glm::ivec2 DrawableSize() const;
  glm::ivec2 WindowSize() const;
  SDL_Window* Handle() const { return window_; }
  const std::string& VideoDriver() const { return driver_; }

  // Where the device screen sits in the drawable (pixels from the bottom-left): the
  // largest rectangle of the device's shape, centred.
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Rect ScreenRectInDrawable() const;
  static Rect Fit(glm::ivec2 device, glm::ivec2 drawable);
  // The canvas size in CSS pixels for a page of `page` CSS pixels (a browser's window).
  static glm::ivec2 PortraitIn(glm::ivec2 page);
  // A point of the window (SDL's window coordinates, y down) in device pixels.
  glm::vec2 WindowToDevice(glm::vec2 windowPoint) const;

 private:
  void SyncScreenSize();
  bool MakeCurrent(void* context, std::string* why);
  void Focus(bool focused);
  void FollowPage();  // in a browser: keeps the canvas fitted to the page

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  Options options_;
  std::string driver_;
  bool quit_ = false;
  bool focused_ = true;
  bool fingerDown_ = false;
  long long finger_ = 0;  // the touch that drives the pointer while fingerDown_
  bool ownsVideo_ = false;
  double refreshPeriod_ = 1.0 / 60.0;
  bool swapWaits_ = false;  // the driver holds each swap to the display's refresh
  bool redrawNeeded_ = true;
  SubBufferCopy subBufferCopy_;
  bool backBufferKept_ = false;
  glm::ivec2 shownSize_{0};  // the drawable's size at the last Show
  void Pace(bool swapped);
  // Sleeps until `until` or until an event comes, whichever is first; true for an event.
  bool WaitForEvent(std::chrono::steady_clock::time_point until);
  int framePeriods_ = 1;
  std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point nextSwap_{}, countFrom_{};
  int framesCounted_ = 0;
  glm::ivec2 pageSize_{0, 0};  // the page's size the canvas was last fitted to
  std::function<void(glm::vec2)> onWheel_;
};

}  // namespace zen
