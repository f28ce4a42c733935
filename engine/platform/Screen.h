#pragma once

namespace zen {

// The device screen in pixels, and its sleep time-out.
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace zen
