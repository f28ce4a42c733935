// The browser's transport for WebRequest: the browser's own fetch (emscripten_fetch), behind
// the same interface and rules as the desktop's curl one. The browser answers between frames;
// what it answered is held until the next PollAll, so results still change only there.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequests.h"

namespace zen {

namespace {

emscripten_fetch_t* Fetch(void* p) {
  return static_cast<emscripten_fetch_t*>(p);
}

// What the browser said about one request, kept until the next poll.
struct Answer {
  unsigned short status = 0;
  std::string statusText;
  std::string body;
  bool tooLarge = false;
  double elapsedMs = 0;
};

struct Transfers {
  std::map<WebRequest*, std::shared_ptr<WebRequest>> pending;
  std::map<WebRequest*, double> startedMs;
  std::vector<std::pair<WebRequest*, Answer>> answered;
};

Transfers& All() {
  static Transfers transfers;
  return transfers;
}

bool HttpAddress(const std::string& url) {
  for (const char* scheme : {"http://", "https://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme)) return true;
  return false;
}

void OnAnswer(emscripten_fetch_t* fetch) {
  auto* request = static_cast<WebRequest*>(fetch->userData);
  Transfers& all = All();
  auto started = all.startedMs.find(request);
  Answer answer;
  answer.status = fetch->status;
  answer.statusText = fetch->statusText;
  answer.elapsedMs = started == all.startedMs.end() ? 0 : emscripten_get_now() - started->second;
  if (fetch->numBytes > WebRequest::kMaxBody)
    answer.tooLarge = true;
  else if (fetch->data && fetch->numBytes > 0)
    answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  emscripten_fetch_close(fetch);
  all.answered.emplace_back(request, std::move(answer));
}

}  // namespace

WebRequest::WebRequest(std::string url, double timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
  std::shared_ptr<WebRequest> r(new WebRequest(url, timeoutSeconds));
  if (!HttpAddress(url))
    r->Fail("Unsupported protocol: only http and https addresses can be requested: " + url);
  else if (!WebRequests::Add(r))
    r->Fail("Could not start a request for " + url);
  return r;
}

void WebRequest::Fail(std::string error) {
  easy_ = nullptr;
  error_ = std::move(error);
  done_ = true;
}

bool WebRequests::Add(const std::shared_ptr<WebRequest>& r) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Whole milliseconds, at least one: a time-out of 0 would mean "none" to the browser.
  double ms =
      std::isfinite(r->timeout_) ? std::clamp(r->timeout_ * 1000.0, 1.0, 86400000.0) : 86400000.0;
  attr.timeoutMSecs = static_cast<unsigned long>(ms);
  attr.userData = r.get();
  attr.onsuccess = OnAnswer;
  attr.onerror = OnAnswer;
  Transfers& all = All();
  all.pending[r.get()] = r;
  all.startedMs[r.get()] = emscripten_get_now();
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, r->url_.c_str());
  if (!fetch) {
    all.pending.erase(r.get());
    all.startedMs.erase(r.get());
    return false;
  }
  r->easy_ = fetch;  // closed when answered, or when cancelled before that
  return true;
}

void WebRequests::PollAll() {
  Transfers& all = All();
  auto answered = std::move(all.answered);
  all.answered.clear();
  for (auto& [request, answer] : answered) {
    auto it = all.pending.find(request);
    if (it == all.pending.end()) continue;  // cancelled meanwhile
    std::shared_ptr<WebRequest> r = std::move(it->second);
    all.pending.erase(it);
    all.startedMs.erase(request);
    r->easy_ = nullptr;
    r->responseCode_ = answer.status;
    r->body_ = std::move(answer.body);
    if (answer.tooLarge) {
      r->body_.clear();
      r->error_ = "Response too large (over " +
                  std::to_string(WebRequest::kMaxBody / (1024 * 1024)) + " MiB)";
    } else if (answer.status == 0) {
      // The browser tells no more than that no answer came: the server is unreachable,
      // refused the connection, or is another site that does not let this page read it.
      r->error_ = answer.elapsedMs + 50 >= r->timeout_ * 1000.0
                      ? "Timeout: no answer from " + r->url_ + " in time"
                      : "Could not get an answer from " + r->url_;
    } else if (answer.status >= 400) {
      r->error_ = "HTTP " + std::to_string(answer.status) +
                  (answer.statusText.empty() ? "" : " " + answer.statusText);
    }
    r->done_ = true;
  }
}

void WebRequests::WaitAndPoll(int) {
  PollAll();  // a page cannot wait: the browser answers between frames
}

int WebRequests::Pending() {
  return static_cast<int>(All().pending.size());
}

void WebRequests::CancelAll() {
  Transfers& all = All();
  auto dropped = std::move(all.pending);
  all.pending.clear();
  all.startedMs.clear();
  for (auto& entry : dropped) {
    WebRequest* request = entry.first;
    const std::shared_ptr<WebRequest>& r = entry.second;
    bool answered = std::any_of(all.answered.begin(), all.answered.end(),
                                [&](const auto& a) { return a.first == request; });
    // An answered transfer is closed already; closing one in flight aborts it, and the
    // browser then calls nothing back.
    if (!answered && r->easy_) emscripten_fetch_close(Fetch(r->easy_));
    r->Fail("Cancelled");
  }
  all.answered.clear();
}

}  // namespace zen

#endif  // __EMSCRIPTEN__
