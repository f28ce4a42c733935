#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/core/Current.h"
#include "engine/input/Input.h"
#include "engine/platform/ApplicationLoop.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Screen.h"

namespace zen {

Window::~Window() {
  Close();
}

std::string Window::Open(const Options& options) {
  if (window_) return {};
  if (std::string why = ConnectDisplay(); !why.empty()) return why;
  return OpenOnDisplay(options);
}

std::string Window::ConnectDisplay() {
  if (ownsVideo_) return {};
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("cannot open a display: ") + SDL_GetError();
  ownsVideo_ = true;
  driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Without a display SDL falls back to drivers that show nothing; a player would see no
  // window at all, so that counts as no display unless it was asked for by name.
  if ((driver_ == "offscreen" || driver_ == "dummy") && !forced) {
    Close();
    return "cannot open a display (no DISPLAY or WAYLAND_DISPLAY)";
  }
  return {};
}

std::string Window::OpenOnDisplay(const Options& options) {
  if (window_) return {};
  if (!ownsVideo_) return "cannot open a window before the display";
  options_ = options;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // marks what a redraw over the kept picture drew
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  int w = options.width, h = options.height;
#ifdef __EMSCRIPTEN__
  // In a page the canvas takes the page's portrait share, and the browser's frame callback
  // paces the loop: the window neither waits on the swap nor sleeps.
  options_.paceToDisplay = false;
  options_.vsync = false;
  if (w <= 0 || h <= 0) {
    pageSize_ = BrowserPage::ViewportSize();
    glm::ivec2 fitted = PortraitIn(pageSize_);
    w = fitted.x;
    h = fitted.y;
  }
  BrowserPage::UnlockOnFirstGesture();
#endif
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 640, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 640, 960};
    h = std::max(240, static_cast<int>(std::lround(usable.h * options.heightShare)));
    w = h * 2 / 3;
    if (w > usable.w) {  // a display narrower than the window's shape
      w = std::max(160, usable.w * 9 / 10);
      h = w * 3 / 2;
    }
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, flags);
  if (!window_) {
    std::string why = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return why;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    Close();
    return why;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
#ifndef __EMSCRIPTEN__
  // Adaptive vsync first, then plain; without either the frame loop paces itself.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
#endif
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 20)
    refreshPeriod_ = 1.0 / mode.refresh_rate;
  // Where the swap interval was refused (Xvfb's software GL says so) the loop paces itself.
  swapWaits_ = options_.vsync && SDL_GL_GetSwapInterval() != 0;
  subBufferCopy_.Find();
  backBufferKept_ = false;
  nextSwap_ = countFrom_ = std::chrono::steady_clock::now();
  framesCounted_ = 0;
  SyncScreenSize();
  return {};
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  ownsVideo_ = false;
}

bool Window::ReleaseContext(std::string* why) {
  return MakeCurrent(nullptr, why);
}

bool Window::TakeContext(std::string* why) {
  return MakeCurrent(context_, why);
}

bool Window::MakeCurrent(void* context, std::string* why) {
  const char* failure = !window_ ? "the window is not open"
                        : SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context)) != 0
                            ? SDL_GetError()
                            : nullptr;
  if (failure && why) *why = failure;
  return !failure;
}

bool Window::ContextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::WindowSize() const {
  glm::ivec2 s(0);
  if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

void Window::SyncScreenSize() {
  if (!options_.screenFollowsWindow) return;
  glm::ivec2 d = DrawableSize();
  if (d.x > 0 && d.y > 0) Screen::SetSize(d.x, d.y);
}

Window::Rect Window::Fit(glm::ivec2 device, glm::ivec2 drawable) {
  if (device.x <= 0 || device.y <= 0 || drawable.x <= 0 || drawable.y <= 0) return {};
  double scale = std::min(static_cast<double>(drawable.x) / device.x,
                          static_cast<double>(drawable.y) / device.y);
  Rect r;
  r.width = std::max(1, static_cast<int>(std::lround(device.x * scale)));
  r.height = std::max(1, static_cast<int>(std::lround(device.y * scale)));
  r.x = (drawable.x - r.width) / 2;
  r.y = (drawable.y - r.height) / 2;
  return r;
}

glm::ivec2 Window::PortraitIn(glm::ivec2 page) {
  if (page.x <= 0 || page.y <= 0) return {640, 960};
  // A phone held upright fills it; anything wider than the game's 2:3 gets bars at the sides.
  return {std::min(page.x, page.y * 2 / 3), page.y};
}

void Window::FollowPage() {
#ifdef __EMSCRIPTEN__
  glm::ivec2 page = BrowserPage::ViewportSize();
  if (page == pageSize_ || page.x <= 0 || page.y <= 0) return;
  pageSize_ = page;
  glm::ivec2 fitted = PortraitIn(page);
  // SDL sets the canvas to this many CSS pixels, backed by as many device pixels as the
  // screen has for them, and reports the change as a resize.
  SDL_SetWindowSize(window_, fitted.x, fitted.y);
  SyncScreenSize();
  redrawNeeded_ = true;
#endif
}

Window::Rect Window::ScreenRectInDrawable() const {
  return Fit({Screen::Width(), Screen::Height()}, DrawableSize());
}

glm::vec2 Window::WindowToDevice(glm::vec2 p) const {
  glm::ivec2 win = WindowSize();
  glm::ivec2 draw = DrawableSize();
  if (win.x <= 0 || win.y <= 0) return p;
  // Window points to drawable pixels (high DPI), y flipped to grow upwards.
  glm::vec2 d(p.x * draw.x / win.x, (win.y - p.y) * draw.y / win.y);
  Rect r = ScreenRectInDrawable();
  if (r.width <= 0 || r.height <= 0) return d;
  return {(d.x - r.x) * Screen::Width() / r.width, (d.y - r.y) * Screen::Height() / r.height};
}

void Window::Focus(bool focused) {
  if (focused == focused_ || !options_.focusPausesApp) return;
  focused_ = focused;
  if (ApplicationLoop* loop = Current<ApplicationLoop>::Find())
    loop->SetApplicationPaused(!focused);
}

void Window::Swap() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  backBufferKept_ = false;  // what the back buffer holds now is undefined
  Pace(true);
}

void Window::Show(const std::vector<Rect>& areas) {
  if (!window_) return;
  // The GL learns of a new window size only at a swap (Mesa's software GLX looks again at
  // the window then), so after a resize copying would reach past its back buffer: that frame
  // is swapped, and the next one, drawn whole at the new size, copied.
  const glm::ivec2 size = DrawableSize();
  if (!ShowsAreas() || size != shownSize_) {
    Swap();
    shownSize_ = size;
    return;
  }
  for (const Rect& r : areas) subBufferCopy_.Copy(r.x, r.y, r.width, r.height);
  backBufferKept_ = true;
  Pace(false);  // a copy does not wait for the display
}

void Window::SkipSwap() {
  if (window_) Pace(false);
}

void Window::Pace(bool swapped) {
  using Clock = std::chrono::steady_clock;
  if (!options_.paceToDisplay) return;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(refreshPeriod_));
  const auto now = Clock::now();
  if (swapWaits_ && swapped) {
    // A driver that takes the swap interval and still does not wait shows itself by
    // running well past the refresh rate; from then on the loop paces itself.
    ++framesCounted_;
    if (now - countFrom_ >= std::chrono::seconds(1)) {
      if (framesCounted_ * refreshPeriod_ > 1.5) swapWaits_ = false;
      countFrom_ = now;
      framesCounted_ = 0;
    }
    nextSwap_ = now + period;
    if (framePeriods_ > 1) WaitForEvent(now + period * (framePeriods_ - 1));
    return;
  }
  // One refresh period after the last; a loop that fell behind starts afresh rather than
  // rushing to catch up.
  if (framePeriods_ > 1) {
    // The later refreshes are waited for here: this frame's picture stays up meanwhile.
    const auto wake = std::max(now, nextSwap_) + period * (framePeriods_ - 1);
    nextSwap_ = (WaitForEvent(wake) ? Clock::now() : wake) + period;
    return;
  }
  if (now >= nextSwap_) {
    nextSwap_ = now + period;
    return;
  }
  std::this_thread::sleep_until(nextSwap_);
  nextSwap_ += period;
}

bool Window::WaitForEvent(std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const auto left = until - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (ms < 1) {
      std::this_thread::sleep_until(until);
      return false;
    }
    // Without an event to fill in, SDL leaves the event in the queue for PumpEvents. Its
    // wait also queues the marker that ends a round of polling, ahead of the event: taken
    // out, so the next PumpEvents sees the event and not an empty round.
    const bool event = SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1;
#if SDL_VERSION_ATLEAST(2, 0, 22)
    SDL_FlushEvent(SDL_POLLSENTINEL);
#endif
    if (event) return true;
  }
}

double Window::SecondsSinceInput() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - lastInput_).count();
}

bool Window::PumpEvents() {
  if (!window_) return false;
  FollowPage();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    lastInput_ = std::chrono::steady_clock::now();
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Minimised or hidden counts as losing focus, whatever the window manager sends.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          Focus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          redrawNeeded_ = true;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Focus(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Focus(true);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                              e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          Input::KeyDown(Key::Escape);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::PointerDown(WindowToDevice({e.button.x, e.button.y}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::PointerUp(WindowToDevice({e.button.x, e.button.y}));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(WindowToDevice({e.motion.x, e.motion.y}));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          if (onWheel_) onWheel_({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Touch positions are 0..1 of the window.
        glm::ivec2 win = WindowSize();
        glm::vec2 at = WindowToDevice({e.tfinger.x * win.x, e.tfinger.y * win.y});
        long long id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          finger_ = id;
          Input::PointerDown(at);
        } else if (fingerDown_ && id == finger_) {
          if (e.type == SDL_FINGERMOTION) {
            Input::PointerMove(at);
          } else {
            Input::PointerUp(at);
            fingerDown_ = false;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  ApplicationLoop* loop = Current<ApplicationLoop>::Find();
  if (quit_ && loop) loop->RequestQuit();
  return !quit_;
}

}  // namespace zen
