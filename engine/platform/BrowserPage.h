#pragma once
#include <string>

#include <glm/glm.hpp>

namespace zen {

// What the game asks of the web page it runs in (only a browser build calls these): the
// viewport, links opened in a new tab, whether the browser is on line, and the unlocks that
// only a player's own gesture can give.
class BrowserPage {
 public:
  // The page's visible area in CSS pixels, and device pixels per CSS pixel.
  static glm::ivec2 ViewportSize();
  static double PixelRatio();
  // Opens `url` in a new tab, with no way back to this page; false when the browser refused.
  static bool Open(const std::string& url);
  // navigator.onLine: false only when the browser knows it has no network.
  static bool OnLine();
  // An iPhone or iPad browser (they take the App Store's links).
  static bool IsAppleMobile();
  // From the first touch on: the page goes full screen, and the sound, which browsers hold
  // until the player touches the page, is let out on any press or key.
  static void UnlockOnFirstGesture();
};

}  // namespace zen
