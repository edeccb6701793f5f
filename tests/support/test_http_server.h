// TestHttpServer: a tiny HTTP server on 127.0.0.1 for the reachability tests (the test machine
// has no network). A thread accepts connections and answers each request with the chosen
// status line (OkLate: a 200 after a pause of about half a second), or keeps the connection
// open and never answers. Its address is
// http://127.0.0.1:<port>/.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
 public:
  enum class Answer { Ok, OkLate, NotFound, Never, RedirectToFtp };

  explicit TestHttpServer(Answer answer);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }
  // Requests received so far, and the method of the last one ("HEAD", ...).
  int requests() const { return requests_.load(); }
  std::string lastMethod() const;
  // The server is listening.
  bool started() const { return listener_ >= 0; }

 private:
  void Serve();
  void Handle(int connection);

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::atomic<int> lastMethodCode_{0};  // 1 HEAD, 2 GET, 3 other
  std::vector<int> held_;  // connections left open (Answer::Never); only the server thread touches it
  std::thread thread_;
};

// A URL on 127.0.0.1 where nothing listens (the connection is refused).
std::string RefusedUrl();
