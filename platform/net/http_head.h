// HTTP HEAD requests for reachability checks, polled by the engine once per frame (at the end of
// every frame, held or not), so a request never blocks a frame. On the desktop they run on one
// libcurl multi handle; in the browser through its fetch, which answers between frames (and
// hides the answer of another origin that sends no CORS headers: status 0, as with no server).
//
// A request only speaks http or https, follows at most a few redirects and only to http or
// https, never reads a body, and ends after its timeout. It succeeds only for a 200 answer
// without a transport or HTTP error. The request lives as long as its owner keeps it: dropping
// it before it is done cancels it.
//
// Requests are done in the order they were started: one whose answer is in waits until every
// earlier one is done (or dropped), so whatever their owners do when they see them done happens
// in start order, however quickly each server answers. A request with no time limit therefore
// holds back every later one for as long as it runs: give every request a timeout.
//
// Tests, bots in tests and benchmarks never send a request off the machine. With the environment
// variable CASHLANE_LOOPBACK_ONLY set (the test runner sets it for every test), an http or https
// request to any host but a loopback one (127.x.x.x, [::1], localhost) is not sent: it fails at
// once, and an error line starting with kLoopbackOnlyRefusal names the address.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/core/engine.h"

class HttpSystem;

class HttpHeadRequest {
 public:
  // Starts a request on the running engine's HTTP system. `timeoutSeconds` of 0 or less: no
  // limit of our own.
  HttpHeadRequest(const std::string& url, int timeoutSeconds);
  ~HttpHeadRequest();
  HttpHeadRequest(const HttpHeadRequest&) = delete;
  HttpHeadRequest& operator=(const HttpHeadRequest&) = delete;

  bool isDone() const { return done_; }
  // This request's place among the requests started on its engine, from 0.
  uint64_t number() const { return number_; }
  // Done with a 200 answer and no transport or HTTP error.
  bool Succeeded() const { return done_ && transportOk_ && responseCode_ == 200; }
  long responseCode() const { return responseCode_; }
  // The transport error, "" when there was none.
  const std::string& error() const { return error_; }

 private:
  friend class HttpSystem;
  friend struct HttpFetchCallbacks;  // the browser's fetch answers here
  // Keeps the outcome; the request is done once every earlier one is.
  void SetOutcome(bool transportOk, long responseCode, std::string error);

  HttpSystem* system_ = nullptr;  // while the request is not done
  uint64_t number_ = 0;
  void* transfer_ = nullptr;      // the curl easy handle or the browser's fetch while it runs
  bool outcomeKnown_ = false;
  bool done_ = false;
  bool transportOk_ = false;
  long responseCode_ = 0;
  std::string error_;
};

class HttpSystem final : public EngineSystem {
 public:
  static constexpr const char* kLoopbackOnlyRefusal = "HTTP: not sent, only loopback addresses are allowed here: ";
  // The host of an http or https address, lower case ("" for any other text); an IPv6 host keeps
  // its brackets.
  static std::string HttpHost(const std::string& url);
  static bool IsLoopbackHost(const std::string& host);

  HttpSystem();
  ~HttpSystem() override;

  void EndOfFrame() override { Poll(); }
  void HeldFrame() override { Poll(); }
  bool RunsWhileHeld() const override { return true; }

  // Advances the transfers without waiting and marks done, in start order, the requests whose
  // outcome is in.
  void Poll();
  // Requests started and not yet done (their transfer running, or their outcome waiting for an
  // earlier request).
  size_t runningCount() const { return pending_.size(); }

  // How a request ended, for recording a run and playing it again.
  struct Outcome {
    uint64_t request = 0;
    bool transportOk = false;
    long responseCode = 0;
    std::string error;
  };
  // Told of every request as it is done, in the order they are done.
  std::function<void(const Outcome&)> onFinished;
  // Replaying a recorded run: requests are no longer sent; each one has its outcome at the first
  // poll after the outcome has been given (and is done in start order, as always). Set before
  // any request starts.
  void ReplayOutcomes() { replaying_ = true; }
  void GiveOutcome(Outcome outcome) { outcomes_[outcome.request] = std::move(outcome); }

 private:
  friend class HttpHeadRequest;
  void Add(HttpHeadRequest& request, const std::string& url, int timeoutSeconds);
  // The transfers of the target (http_head_desktop.cpp, http_head_web.cpp): start one (or set
  // the request's outcome at once when it cannot start), end one that still runs, take in the
  // outcomes that have arrived, and close the transport when the system goes.
  void StartTransfer(HttpHeadRequest& request, const std::string& url, int timeoutSeconds);
  void StopTransfer(HttpHeadRequest& request);
  void PollTransfers();
  void CloseTransport();
  // Forgets a request that is dropped before it is done.
  void Remove(HttpHeadRequest& request);
  // Marks done the leading requests whose outcome is in.
  void FinishInOrder();

  void* multi_ = nullptr;  // desktop: the curl multi handle
  std::deque<HttpHeadRequest*> pending_;  // not yet done, in start order
  uint64_t started_ = 0;
  bool replaying_ = false;
  std::map<uint64_t, Outcome> outcomes_;  // replaying: given and not yet taken
};
