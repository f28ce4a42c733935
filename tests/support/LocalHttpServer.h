#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zentest {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests of web requests, on its own thread. It
// serves one connection at a time: reads the request head, answers with the set status and
// body and closes. In silent mode it accepts connections and never answers, so clients run
// into their time-out. Stops and joins in the destructor.
//   zentest::LocalHttpServer server;
//   server.SetResponse(200, "2.2");
//   auto request = zen::WebRequest::Get(server.Url("/version"));
// For a refused connection use ClosedPortUrl(): nothing listens there.
class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void SetResponse(int status, std::string body, std::string contentType = "text/plain");
  void SetSilent(bool silent);

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(const std::string& path = "/") const;
  // Requests whose head was read so far, and the request line of each ("GET /x HTTP/1.1").
  int RequestCount() const;
  std::vector<std::string> RequestLines() const;

  // An address on loopback where no server listens (a port just bound and released).
  static std::string ClosedPortUrl(const std::string& path = "/");

 private:
  void Run();
  void Serve(int fd);

  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  int status_ = 200;
  std::string body_ = "OK";
  std::string contentType_ = "text/plain";
  bool silent_ = false;
  std::vector<std::string> requestLines_;
  std::vector<int> heldOpen_;  // silent connections, closed at stop
};

}  // namespace zentest
