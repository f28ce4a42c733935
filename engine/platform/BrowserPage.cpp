#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// JavaScript: clang-format would split its operators.
// clang-format off
EM_JS(int, zen_page_width, (), { return window.innerWidth | 0; });
EM_JS(int, zen_page_height, (), { return window.innerHeight | 0; });
EM_JS(double, zen_page_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, zen_page_open, (const char* url), {
  try {
    var opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;  // a pop-up blocker said no
    opened.opener = null;   // the new tab gets no hold on this page
    return 1;
  } catch (e) {
    return 0;
  }
});
EM_JS(int, zen_page_online, (), { return navigator.onLine == false ? 0 : 1; });
EM_JS(int, zen_page_apple_mobile, (), {
  var agent = navigator.userAgent || "";
  var iPadAsMac = navigator.platform == "MacIntel" && navigator.maxTouchPoints > 1;
  return /iPhone|iPad|iPod/.test(agent) || iPadAsMac ? 1 : 0;
});
// Browsers start every audio context held; each one made from here on is let go on the
// player's next press or key (a touch counts when it ends, as browsers want it). The first
// touch also asks for the full screen, which only a player's gesture may.
EM_JS(void, zen_page_unlock, (), {
  if (window.zenUnlock) return;
  var contexts = [];
  var Original = window.AudioContext || window.webkitAudioContext;
  if (Original) {
    var Tracked = function(options) {
      var context = new Original(options);
      contexts.push(context);
      return context;
    };
    Tracked.prototype = Original.prototype;
    window.AudioContext = Tracked;
    if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  }
  var resume = function() {
    contexts.forEach(function(context) {
      if (context.state == "suspended") context.resume();
    });
  };
  // Asked once it is granted; a refusal (a touch the browser did not count as the player's)
  // leaves it for the next touch.
  var fullscreen = false;
  var touched = function() {
    resume();
    if (fullscreen || document.fullscreenElement) return;
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return;
    try {
      var promise = request.call(page, { navigationUI: "hide" });
      if (promise && promise.then)
        promise.then(function() { fullscreen = true; }, function() {});
      else
        fullscreen = true;
    } catch (e) {
    }
  };
  window.zenUnlock = { contexts: contexts };
  ["mousedown", "keydown", "pointerup"].forEach(function(name) {
    window.addEventListener(name, resume, true);
  });
  window.addEventListener("touchend", touched, true);
});
// clang-format on
#endif

namespace zen {

#ifdef __EMSCRIPTEN__

glm::ivec2 BrowserPage::ViewportSize() {
  return {zen_page_width(), zen_page_height()};
}
double BrowserPage::PixelRatio() {
  return zen_page_pixel_ratio();
}
bool BrowserPage::Open(const std::string& url) {
  return zen_page_open(url.c_str()) != 0;
}
bool BrowserPage::OnLine() {
  return zen_page_online() != 0;
}
bool BrowserPage::IsAppleMobile() {
  return zen_page_apple_mobile() != 0;
}
void BrowserPage::UnlockOnFirstGesture() {
  zen_page_unlock();
}

#else

glm::ivec2 BrowserPage::ViewportSize() {
  return {0, 0};
}
double BrowserPage::PixelRatio() {
  return 1.0;
}
bool BrowserPage::Open(const std::string&) {
  return false;
}
bool BrowserPage::OnLine() {
  return true;
}
bool BrowserPage::IsAppleMobile() {
  return false;
}
void BrowserPage::UnlockOnFirstGesture() {}

#endif

}  // namespace zen
