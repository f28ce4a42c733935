/*
 * Holds one process-wide screen size and sleep time-out.
 */
#include "engine/platform/Screen.h"

namespace zen {

namespace {
int g_width = 640, g_height = 960, g_sleep = 0;
}

int Screen::Width() {
  return g_width;
}
int Screen::Height() {
  return g_height;
}
// A side that is not positive keeps its old value: (0, 800) on 640x960 gives 640x800.
void Screen::SetSize(int width, int height) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
}
int Screen::SleepTimeout() {
  return g_sleep;
}
void Screen::SetSleepTimeout(int timeout) {
  g_sleep = timeout;
}

}  // namespace zen
