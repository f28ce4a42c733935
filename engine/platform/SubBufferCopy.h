#pragma once

namespace zen {

// Shows part of a window's back buffer on the screen without swapping, through GLX's
// GLX_MESA_copy_sub_buffer (Mesa has it, its software rasterizer on every X server): the back
// buffer is never swapped away, so it keeps the whole last picture, and a frame that redrew a
// strip of it copies only that strip. Found at run time in the GL library SDL loaded; absent
// (EGL, Wayland, a browser, a GLX without the extension), the window swaps as usual.
class SubBufferCopy {
 public:
  // Looks for the extension on the current GL context; false where it is not there.
  bool Find();
  bool Available() const { return copy_ != nullptr; }
  // Copies a rectangle (pixels from the drawable's bottom-left) to the screen; the GL
  // commands before it are flushed first.
  void Copy(int x, int y, int width, int height) const;

 private:
  using CopyFn = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  using DisplayFn = void* (*)();
  using DrawableFn = unsigned long (*)();
  CopyFn copy_ = nullptr;
  DisplayFn display_ = nullptr;
  DrawableFn drawable_ = nullptr;
};

}  // namespace zen
