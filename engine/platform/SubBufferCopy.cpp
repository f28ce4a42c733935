/*
 * Finds the GLX call that copies a rectangle from the back buffer to the front one, for updating
 * part of a window without a full swap. Find() needs the window's context to be current, since it
 * asks that context's screen for the extension. In a browser build it finds nothing, and Copy()
 * then does nothing.
 */
#include "engine/platform/SubBufferCopy.h"

#include <cstring>
#include <initializer_list>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace zen {

bool SubBufferCopy::Find() {
  // copy_ alone marks success: a failed search may leave display_ and drawable_ set, but Copy()
  // tests copy_ first.
  copy_ = nullptr;
#ifndef __EMSCRIPTEN__
  // Only a GL library that is already loaded (SDL loaded it for the window) is asked.
  void* glx = nullptr;
  for (const char* name : {"libGLX.so.0", "libGL.so.1"})
    if ((glx = dlopen(name, RTLD_LAZY | RTLD_NOLOAD))) break;
  if (!glx) return false;
  using ContextFn = void* (*)();
  using QueryContextFn = int (*)(void*, void*, int, int*);
  using ExtensionsFn = const char* (*)(void*, int);
  using ProcFn = void* (*)(const unsigned char*);
  auto context = reinterpret_cast<ContextFn>(dlsym(glx, "glXGetCurrentContext"));
  auto queryContext = reinterpret_cast<QueryContextFn>(dlsym(glx, "glXQueryContext"));
  auto extensions = reinterpret_cast<ExtensionsFn>(dlsym(glx, "glXQueryExtensionsString"));
  auto proc = reinterpret_cast<ProcFn>(dlsym(glx, "glXGetProcAddressARB"));
  display_ = reinterpret_cast<DisplayFn>(dlsym(glx, "glXGetCurrentDisplay"));
  drawable_ = reinterpret_cast<DrawableFn>(dlsym(glx, "glXGetCurrentDrawable"));
  dlclose(glx);  // SDL still holds it
  if (!context || !queryContext || !extensions || !proc || !display_ || !drawable_) return false;
  void* current = context();
  void* display = display_();
  if (!current || !display) return false;  // the window's context is not a GLX one
  constexpr int kGlxScreen = 0x800C;
  int screen = 0;
  if (queryContext(display, current, kGlxScreen, &screen) != 0) return false;
  const char* list = extensions(display, screen);
  const char* name = "GLX_MESA_copy_sub_buffer";
  for (const char* at = list; at && (at = std::strstr(at, name)); at += std::strlen(name)) {
    const char end = at[std::strlen(name)];
    // Names in the list are separated by spaces, so a hit counts only as a whole word. In a longer
    // name that starts the same way, the next character is neither a space nor the end, and the
    // search goes on behind it.
    if ((at == list || at[-1] == ' ') && (end == ' ' || end == '\0')) {
      // Asked for only once the extension is listed, because glXGetProcAddressARB can return a
      // non-null pointer for a function the driver lacks.
      copy_ = reinterpret_cast<CopyFn>(
          proc(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
      break;
    }
  }
#endif
  return copy_ != nullptr;
}

void SubBufferCopy::Copy(int x, int y, int width, int height) const {
  // Display and drawable are fetched on each call, so the copy goes to whatever is current then.
  // GLX counts y from the bottom edge.
  if (copy_ && width > 0 && height > 0) copy_(display_(), drawable_(), x, y, width, height);
}

}  // namespace zen
