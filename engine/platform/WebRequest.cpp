#include "engine/platform/WebRequest.h"

// The desktop transport, over libcurl; a browser build uses WebRequestsBrowser.cpp instead.
#ifndef __EMSCRIPTEN__
#include <cmath>

#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebRequests.h"

namespace zen {

namespace {
CURL* Easy(void* p) {
  return static_cast<CURL*>(p);
}

// A transfer (easy_) exists only once libcurl is loaded.
void Cleanup(void* easy) {
  if (easy) CurlLibrary::Get()->easyCleanup(Easy(easy));
}

std::string TrimmedLine(const char* data, size_t n) {
  std::string s(data, n);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}
}  // namespace

WebRequest::WebRequest(std::string url, double timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds) {}

WebRequest::~WebRequest() {
  Cleanup(easy_);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
  std::shared_ptr<WebRequest> r(new WebRequest(url, timeoutSeconds));
  if (!WebRequests::Add(r)) r->Fail("Could not start a request for " + url);
  return r;
}

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<WebRequest*>(self);
  size_t n = size * count;
  // Tested before appending, so body_ never grows past kMaxBody.
  if (r->body_.size() + n > kMaxBody) {
    r->tooLarge_ = true;
    return 0;  // makes curl stop with a write error
  }
  r->body_.append(data, n);
  return n;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* r = static_cast<WebRequest*>(self);
  size_t n = size * count;
  // Each response of a redirect chain starts with its status line; the last one counts.
  if (n > 5 && std::string_view(data, 5) == "HTTP/") {
    r->statusLine_ = TrimmedLine(data, n);
    // Drops what an earlier response left, so Text() and the status line belong to the same
    // answer.
    r->body_.clear();
  }
  return n;
}

void WebRequest::Finish(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  const CurlLibrary& curl = *CurlLibrary::Get();  // loaded: this transfer ran on it
  curl.easyGetinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
  std::string curlText = curlError_[0] ? curlError_ : curl.easyStrerror(code);
  if (tooLarge_) {
    error_ = "Response too large (over " + std::to_string(kMaxBody / (1024 * 1024)) + " MiB)";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    error_ = "Timeout: " + curlText;
  } else if (code != CURLE_OK) {
    error_ = curlText;
  } else if (responseCode_ >= 400) {
    error_ = statusLine_.empty() ? "HTTP error " + std::to_string(responseCode_) : statusLine_;
  }
  Cleanup(easy_);
  easy_ = nullptr;
  done_ = true;
}

void WebRequest::Fail(std::string error) {
  Cleanup(easy_);
  easy_ = nullptr;
  error_ = std::move(error);
  done_ = true;
}

}  // namespace zen

#endif  // __EMSCRIPTEN__
