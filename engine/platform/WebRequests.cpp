/*
 * Runs the requests over one curl multi handle, on the thread that polls. Add sets up an easy
 * handle and stores the shared pointer in pending, which keeps the request alive while curl holds
 * raw pointers into it. PollAll moves transfers on, takes finished ones out of the map and calls
 * Finish, while CancelAll empties the map and calls Fail.
 */
#include "engine/platform/WebRequests.h"

// The desktop transport, over libcurl; a browser build uses WebRequestsBrowser.cpp instead.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/WebRequest.h"

namespace zen {

namespace {

// The one multi handle of the process and the requests it carries.
struct Multi {
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
  // Handles are removed before the requests go, as dropping the last reference to a request frees
  // its easy handle.
  ~Multi() {
    for (auto& entry : pending) curl_multi_remove_handle(handle, entry.first);
    pending.clear();
    curl_multi_cleanup(handle);
  }
  CURLM* handle = nullptr;
  std::map<CURL*, std::shared_ptr<WebRequest>> pending;
};

Multi& TheMulti() {
  static Multi multi;
  return multi;
}

}  // namespace

bool WebRequests::Add(const std::shared_ptr<WebRequest>& r) {
  Multi& multi = TheMulti();
  if (!multi.handle) return false;
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  // Stored before the steps that can fail, so that when Add returns false, Fail in Get frees the
  // handle.
  r->easy_ = easy;
  // Whole milliseconds, at least one: a time-out of 0 would mean "none" to curl.
  double ms =
      std::isfinite(r->timeout_) ? std::clamp(r->timeout_ * 1000.0, 1.0, 86400000.0) : 86400000.0;
  curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->curlError_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, r.get());
  // 10 s gives 10000 and 0 gives 1; a non-finite value or more than a day gives 86400000.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zentoro");
  if (curl_multi_add_handle(multi.handle, easy) != CURLM_OK) return false;
  multi.pending[easy] = r;
  return true;
}

void WebRequests::PollAll() {
  Multi& multi = TheMulti();
  if (multi.pending.empty()) return;
  int running = 0;
  curl_multi_perform(multi.handle, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi.handle, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Both fields are copied out first, because removing the handle makes msg invalid.
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    auto it = multi.pending.find(easy);
    curl_multi_remove_handle(multi.handle, easy);
    if (it == multi.pending.end()) continue;
    // Keeps the request alive through Finish, as the map may have held the last reference.
    std::shared_ptr<WebRequest> r = std::move(it->second);
    multi.pending.erase(it);
    r->Finish(static_cast<int>(result));
  }
}

void WebRequests::WaitAndPoll(int maxMilliseconds) {
  Multi& multi = TheMulti();
  if (multi.pending.empty()) return;
  int events = 0;
  // Returns early on network activity; a negative wait counts as 0.
  curl_multi_poll(multi.handle, nullptr, 0, std::max(0, maxMilliseconds), &events);
  PollAll();
}

int WebRequests::Pending() {
  return static_cast<int>(TheMulti().pending.size());
}

void WebRequests::CancelAll() {
  Multi& multi = TheMulti();
  auto dropped = std::move(multi.pending);
  multi.pending.clear();
  for (auto& [easy, r] : dropped) {
    // Must come before Fail, which frees the easy handle.
    curl_multi_remove_handle(multi.handle, easy);
    r->Fail("Cancelled");
  }
}

}  // namespace zen

#endif  // __EMSCRIPTEN__
