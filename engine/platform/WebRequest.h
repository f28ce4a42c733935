#pragma once
#include <memory>
#include <string>

namespace zen {

// One HTTP GET, run by libcurl's multi interface (in a browser by the browser's fetch) and
// advanced only by WebRequests::PollAll (once a frame on the main thread), so results change
// only between frames and no thread of ours is involved.
//   auto request = zen::WebRequest::Get(url, 10);
//   co_await zen::Until(*request);
//   if (!request->Error().empty()) Log::Line("Error occured: " + request->Error());
// Error() is empty on success. Failures give curl's text (a refused connection, an unknown
// host), "Timeout: ..." when the time-out ran out, and for an answer with status 400 or
// more its status line (e.g. "HTTP/1.1 404 Not Found"): such an answer is a failure, though
// its body is still in Text(). A browser tells less: a request it refused (another site's
// page that does not allow this one) reads as no answer.
class WebRequest {
 public:
  static constexpr size_t kMaxBody = 8 * 1024 * 1024;

  // Starts the request; the request stays alive until done even if the handle is dropped.
  // Only http and https are allowed (also for redirects). `timeoutSeconds` bounds the
  // whole request, connection included.
  static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 10.0);

  bool IsDone() const { return done_; }
  const std::string& Error() const { return error_; }
  const std::string& Text() const { return body_; }
  // The HTTP status, or 0 when no answer came.
  long ResponseCode() const { return responseCode_; }
  const std::string& Url() const { return url_; }

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

 private:
  friend class WebRequests;
  WebRequest(std::string url, double timeoutSeconds);
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  // Called by WebRequests when curl reports the transfer over.
  void Finish(int curlCode);
  void Fail(std::string error);

  std::string url_;
  double timeout_;
  void* easy_ = nullptr;  // CURL* (in a browser its emscripten_fetch_t*), kept out of here
  char curlError_[256] = {};
  std::string statusLine_;
  std::string body_;
  std::string error_;
  long responseCode_ = 0;
  bool done_ = false;
  bool tooLarge_ = false;
};

}  // namespace zen
