#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WebRequest.h"

namespace zentoro {

namespace {

struct PageRun {
  Options options;
  std::unique_ptr<GameSession> session;
  bool running = false;
  int frames = 0;
};

PageRun& Page() {
  static PageRun run;
  return run;
}

void Stop(const char* why) {
  emscripten_cancel_main_loop();
  Page().running = false;
  EM_ASM(
      {
        var note = document.getElementById("stopped");
        if (note) {
          note.textContent = UTF8ToString($0);
          note.style.display = "flex";
        }
      },
      why);
}

void Step(void*) {
  PageRun& page = Page();
  if (!page.session) {
    // Nothing is read before the saved files are back from the browser's storage.
    auto storage = zen::BrowserStorage::Current();
    if (storage == zen::BrowserStorage::State::Loading) return;
    if (storage == zen::BrowserStorage::State::Failed)
      zen::Log::Line("Browser storage: not available, nothing of this game will be kept");
    page.session = std::make_unique<GameSession>(page.options);
    if (!page.session->Start()) {
      Stop("Zentoro could not start here.");
      return;
    }
    page.running = true;
    return;
  }
  ++page.frames;
  if (!page.session->Frame()) Stop("Zentoro has stopped. Reload the page to play again.");
}

// Requests the page's scripts started, by number.
std::map<int, std::shared_ptr<zen::WebRequest>>& PageRequests() {
  static std::map<int, std::shared_ptr<zen::WebRequest>> requests;
  return requests;
}

char* Copy(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

int BrowserLoop::Run(const Options& options) {
  PageRun& page = Page();
  page.options = options;
  if (!options.dataDir.empty()) zen::DataFolder::SetOverride(options.dataDir);
  zen::BrowserStorage::Mount(zen::DataFolder::Path());
  // A frame callback per display refresh (requestAnimationFrame); main() returns at once.
  emscripten_set_main_loop_arg(Step, nullptr, 0, false);
  return 0;
}

}  // namespace zentoro

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zentoro_state() {
  if (!zentoro::Page().running) return zentoro::Copy("null");
  return zentoro::Copy(zentoro::GameHost::State().dump());
}

EMSCRIPTEN_KEEPALIVE char* zentoro_position_of(const char* name) {
  if (!zentoro::Page().running || !name) return zentoro::Copy("null");
  zentoro::GameHost host;
  std::string error;
  auto p = std::string(name) == "ball" ? host.BallScreenPosition(error)
                                       : host.ScreenPositionOf(name, error);
  if (!p) return zentoro::Copy("null");
  return zentoro::Copy("[" + std::to_string(p->x) + "," + std::to_string(p->y) + "]");
}

// What the social challenge SDK hands over when a reward is claimed, as the script's
// `reward KEY VALUE` raises it on the desktop.
EMSCRIPTEN_KEEPALIVE int zentoro_reward(const char* key, const char* value) {
  if (!zentoro::Page().running || !key || !value) return 0;
  zentoro::GameHost host;
  std::string error;
  return host.Reward(key, value, error) ? 1 : 0;
}

// A GET through the game's own web requests (advanced by the frames, as the game's are);
// zentoro_request_result(number) tells how it went as JSON: done, status, error, bytes.
EMSCRIPTEN_KEEPALIVE int zentoro_request(const char* url, double timeoutSeconds) {
  static int next = 0;
  zentoro::PageRequests()[++next] = zen::WebRequest::Get(url ? url : "", timeoutSeconds);
  return next;
}

EMSCRIPTEN_KEEPALIVE char* zentoro_request_result(int number) {
  auto& requests = zentoro::PageRequests();
  auto it = requests.find(number);
  if (it == requests.end()) return zentoro::Copy("null");
  const zen::WebRequest& r = *it->second;
  nlohmann::json result = {{"done", r.IsDone()},
                           {"status", r.ResponseCode()},
                           {"error", r.Error()},
                           {"bytes", r.Text().size()}};
  return zentoro::Copy(result.dump());
}

EMSCRIPTEN_KEEPALIVE int zentoro_frames() {
  return zentoro::Page().frames;
}

}  // extern "C"

#else

namespace zentoro {

int BrowserLoop::Run(const Options&) {
  return 1;  // only a browser build has a page to run in
}

}  // namespace zentoro

#endif
