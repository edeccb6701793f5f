// The tests' HTTP server.
#include "tests/support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

// Listens on a loopback port picked by the system and answers connections one after another on a
// single thread, with the reply chosen at construction. Serve waits for a connection and Handle
// reads its head, counts it and replies. Both wait in slices of 20 ms, so they notice stop_ soon
// after the destructor sets it. The request count and method code are atomic because the test
// thread reads them while the server runs.
int Listen(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // One send may take just part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

TestHttpServer::TestHttpServer(Answer answer) : answer_(answer) {
  listener_ = Listen(port_);
  if (listener_ >= 0) thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  // Joined before the listener is closed, so the thread cannot poll or accept on a closed
  // descriptor.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string TestHttpServer::lastMethod() const {
  switch (lastMethodCode_.load()) {
    case 1: return "HEAD";
    case 2: return "GET";
    case 3: return "other";
    default: return "";
  }
}

void TestHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Handle(connection);
  }
  for (int fd : held_) ::close(fd);
}

void TestHttpServer::Handle(int connection) {
  // Reads the request head (a HEAD request has no body).
  std::string request;
  char buffer[1024];
  // The head may arrive in pieces, so the blank line is searched for in the whole text received so
  // far.
  while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{connection, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // A client that closes before finishing its head is counted too; with nothing received the
  // method code is 3.
  ++requests_;
  lastMethodCode_ = request.rfind("HEAD ", 0) == 0 ? 1 : (request.rfind("GET ", 0) == 0 ? 2 : 3);
  switch (answer_) {
    case Answer::Ok:
      SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n");
      break;
    case Answer::OkLate:
      // 25 waits of 20 ms make half a second, and checking stop_ between them keeps shutdown
      // short.
      for (int i = 0; i < 25 && !stop_; ++i) ::poll(nullptr, 0, 20);
      SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Answer::NotFound:
      SendAll(connection, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Answer::RedirectToFtp:
      SendAll(connection,
              "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/file\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Answer::Never:
      held_.push_back(connection);  // open until the server stops, never answered
      return;
  }
  ::close(connection);
}

std::string RefusedUrl() {
  // A port that was free a moment ago: bound, read, closed, so nothing listens there now.
  int port = 0;
  const int fd = Listen(port);
  if (fd >= 0) ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}
