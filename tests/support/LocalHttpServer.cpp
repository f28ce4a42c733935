/*
 * Runs a small HTTP server whose thread waits on the listening socket and on a pipe that signals
 * the stop. Run accepts a connection and Serve handles it to the end before the next is accepted.
 * The tests' thread sets the response and reads the request log while the server runs, so both
 * sides take mutex_ for that state.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace zentest {

namespace {

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// A TCP socket bound to 127.0.0.1 on a port the system picks; returns the fd and the port.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("bind to 127.0.0.1 failed");
  }
  // Port 0 was asked for, so the real number is known only after the bind.
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listenFd_ = BindLoopback(port_);
  // Listening starts before the thread does, so clients can connect as soon as the constructor
  // returns; they queue until accepted.
  if (::listen(listenFd_, 16) != 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("listen failed");
  }
  thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
  char byte = 1;
  // The byte is never read, so the pipe stays readable and ends the wait in Serve as well as the
  // one in Run. The descriptors are closed only after the join, when the thread can no longer use
  // them.
  [[maybe_unused]] ssize_t n = ::write(wakePipe_[1], &byte, 1);
  thread_.join();
  for (int fd : heldOpen_) ::close(fd);
  ::close(listenFd_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

void LocalHttpServer::SetResponse(int status, std::string body, std::string contentType) {
  std::lock_guard lock(mutex_);
  status_ = status;
  body_ = std::move(body);
  contentType_ = std::move(contentType);
}

void LocalHttpServer::SetSilent(bool silent) {
  std::lock_guard lock(mutex_);
  silent_ = silent;
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requestLines_.size());
}

std::vector<std::string> LocalHttpServer::RequestLines() const {
  std::lock_guard lock(mutex_);
  return requestLines_;
}

std::string LocalHttpServer::ClosedPortUrl(const std::string& path) {
  int port = 0;
  ::close(BindLoopback(port));
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LocalHttpServer::Run() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked first, so a stop wins over connections still waiting.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Serve(fd);
  }
}

// Takes over fd: it is either closed here or kept in heldOpen_ for the destructor.
void LocalHttpServer::Serve(int fd) {
  std::string head;
  char buf[4096];
  // Read the request head; give up after 2 s of silence or when told to stop.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, 2000) <= 0 || fds[1].revents) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<size_t>(n));
  }
  std::string response;
  {
    std::lock_guard lock(mutex_);
    // Logged before the answer goes out, so a client that has its reply finds its request counted.
    // With no line break in head, find gives npos and the whole text is kept.
    requestLines_.push_back(head.substr(0, head.find("\r\n")));
    if (silent_) {
      // Closing it would end the client's wait at once.
      heldOpen_.push_back(fd);
      return;
    }
    response = "HTTP/1.1 " + std::to_string(status_) + " " + Reason(status_) +
               "\r\nContent-Type: " + contentType_ +
               "\r\nContent-Length: " + std::to_string(body_.size()) +
               "\r\nConnection: close\r\n\r\n" + body_;
  }
  size_t sent = 0;
  while (sent < response.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client that has
    // gone an error here instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

}  // namespace zentest
