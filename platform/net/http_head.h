// HTTP HEAD requests for reachability checks, on one libcurl multi handle that the engine polls
// once per frame (at the end of every frame, held or not), so a request never blocks a frame.
//
// A request only speaks http or https, follows at most a few redirects and only to http or
// https, never reads a body, and ends after its timeout. It succeeds only for a 200 answer
// without a transport or HTTP error. The request lives as long as its owner keeps it: dropping
// it before it is done cancels it.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
  // Done with a 200 answer and no transport or HTTP error.
  bool Succeeded() const { return done_ && transportOk_ && responseCode_ == 200; }
  long responseCode() const { return responseCode_; }
  // The transport error, "" when there was none.
  const std::string& error() const { return error_; }

 private:
  friend class HttpSystem;
  void Finish(bool transportOk, long responseCode, std::string error);

  HttpSystem* system_ = nullptr;
  void* easy_ = nullptr;  // the curl easy handle while the request runs
  bool done_ = false;
  bool transportOk_ = false;
  long responseCode_ = 0;
  std::string error_;
};

class HttpSystem final : public EngineSystem {
 public:
  HttpSystem();
  ~HttpSystem() override;

  void EndOfFrame() override { Poll(); }
  void HeldFrame() override { Poll(); }
  bool RunsWhileHeld() const override { return true; }

  // Advances the transfers without waiting and finishes the requests that are done.
  void Poll();
  size_t runningCount() const { return running_.size(); }

 private:
  friend class HttpHeadRequest;
  void Add(HttpHeadRequest& request, const std::string& url, int timeoutSeconds);
  void Remove(HttpHeadRequest& request);

  void* multi_ = nullptr;
  std::vector<HttpHeadRequest*> running_;
};
