#include "engine/platform/WebRequests.h"

// The desktop transport, over libcurl; a browser build uses WebRequestsBrowser.cpp instead.
#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebRequest.h"

namespace zen {

namespace {

// The one multi handle of the process and the requests it carries, made with the first
// request (which loads libcurl).
struct Multi {
  explicit Multi(const CurlLibrary& library) : curl(library), handle(curl.multiInit()) {}
  ~Multi() {
    for (auto& entry : pending) curl.multiRemoveHandle(handle, entry.first);
    pending.clear();
    if (handle) curl.multiCleanup(handle);
  }
  const CurlLibrary& curl;
  CURLM* handle = nullptr;
  std::map<CURL*, std::shared_ptr<WebRequest>> pending;
};

// The multi handle; null before the first request, and when libcurl cannot be loaded.
Multi* TheMulti(bool make) {
  static std::unique_ptr<Multi> multi;
  if (!multi && make)
    if (const CurlLibrary* curl = CurlLibrary::Get()) multi = std::make_unique<Multi>(*curl);
  return multi.get();
}

// Requests asked for since the last poll. Their transfers begin at the next poll, so the
// frame that asks (the menu's first asks whether a newer version is out) does not also wait
// for libcurl to load.
std::vector<std::shared_ptr<WebRequest>>& Queued() {
  static std::vector<std::shared_ptr<WebRequest>> queued;
  return queued;
}

}  // namespace

bool WebRequests::Add(const std::shared_ptr<WebRequest>& r) {
  Queued().push_back(r);
  return true;
}

void WebRequests::StartQueued() {
  if (Queued().empty()) return;
  auto starting = std::move(Queued());
  Queued().clear();
  for (const auto& r : starting) {
    if (Begin(r)) continue;
    const std::string& why = CurlLibrary::LoadError();
    r->Fail("Could not start a request for " + r->url_ + (why.empty() ? "" : " (" + why + ")"));
  }
}

bool WebRequests::Begin(const std::shared_ptr<WebRequest>& r) {
  Multi* multi = TheMulti(true);
  if (!multi || !multi->handle) return false;
  const CurlLibrary& curl = multi->curl;
  CURL* easy = curl.easyInit();
  if (!easy) return false;
  r->easy_ = easy;
  // Whole milliseconds, at least one: a time-out of 0 would mean "none" to curl.
  double ms =
      std::isfinite(r->timeout_) ? std::clamp(r->timeout_ * 1000.0, 1.0, 86400000.0) : 86400000.0;
  curl.easySetopt(easy, CURLOPT_URL, r->url_.c_str());
  curl.easySetopt(easy, CURLOPT_PRIVATE, r.get());
  curl.easySetopt(easy, CURLOPT_ERRORBUFFER, r->curlError_);
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl.easySetopt(easy, CURLOPT_WRITEDATA, r.get());
  curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  curl.easySetopt(easy, CURLOPT_HEADERDATA, r.get());
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.easySetopt(easy, CURLOPT_USERAGENT, "Zentoro");
  if (curl.multiAddHandle(multi->handle, easy) != CURLM_OK) return false;
  multi->pending[easy] = r;
  return true;
}

void WebRequests::PollAll() {
  StartQueued();
  Multi* multi = TheMulti(false);
  if (!multi || multi->pending.empty()) return;
  const CurlLibrary& curl = multi->curl;
  int running = 0;
  curl.multiPerform(multi->handle, &running);
  int left = 0;
  while (CURLMsg* msg = curl.multiInfoRead(multi->handle, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    auto it = multi->pending.find(easy);
    curl.multiRemoveHandle(multi->handle, easy);
    if (it == multi->pending.end()) continue;
    std::shared_ptr<WebRequest> r = std::move(it->second);
    multi->pending.erase(it);
    r->Finish(static_cast<int>(result));
  }
}

void WebRequests::WaitAndPoll(int maxMilliseconds) {
  StartQueued();
  Multi* multi = TheMulti(false);
  if (!multi || multi->pending.empty()) return;
  int events = 0;
  multi->curl.multiPoll(multi->handle, nullptr, 0, std::max(0, maxMilliseconds), &events);
  PollAll();
}

int WebRequests::Pending() {
  Multi* multi = TheMulti(false);
  return static_cast<int>(Queued().size() + (multi ? multi->pending.size() : 0));
}

void WebRequests::CancelAll() {
  auto queued = std::move(Queued());
  Queued().clear();
  for (const auto& r : queued) r->Fail("Cancelled");
  Multi* multi = TheMulti(false);
  if (!multi) return;
  auto dropped = std::move(multi->pending);
  multi->pending.clear();
  for (auto& [easy, r] : dropped) {
    multi->curl.multiRemoveHandle(multi->handle, easy);
    r->Fail("Cancelled");
  }
}

}  // namespace zen

#endif  // __EMSCRIPTEN__
