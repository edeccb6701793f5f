// HTTP HEAD requests: the requests' order and the replayed outcomes. The transfers themselves are
// in http_head_desktop.cpp (libcurl) and http_head_web.cpp (the browser's fetch).
#include "platform/net/http_head.h"

#include <algorithm>

HttpHeadRequest::HttpHeadRequest(const std::string& url, int timeoutSeconds) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    SetOutcome(false, 0, "no engine is running");
    done_ = true;
    return;
  }
  engine->System<HttpSystem>().Add(*this, url, timeoutSeconds);
}

HttpHeadRequest::~HttpHeadRequest() {
  if (system_) system_->Remove(*this);
}

void HttpHeadRequest::SetOutcome(bool transportOk, long responseCode, std::string error) {
  outcomeKnown_ = true;
  transportOk_ = transportOk;
  responseCode_ = responseCode;
  error_ = std::move(error);
}

HttpSystem::~HttpSystem() {
  for (HttpHeadRequest* request : pending_) {
    if (!request->outcomeKnown_) {
      StopTransfer(*request);
      request->SetOutcome(false, 0, "the engine stopped");
    }
    request->done_ = true;
    request->system_ = nullptr;
  }
  pending_.clear();
  CloseTransport();
}

void HttpSystem::Add(HttpHeadRequest& request, const std::string& url, int timeoutSeconds) {
  // Even a request that fails at once takes its turn behind the earlier ones.
  request.system_ = this;
  request.number_ = started_++;
  pending_.push_back(&request);
  if (replaying_) return;  // its outcome comes from the recording
  StartTransfer(request, url, timeoutSeconds);
}

void HttpSystem::Remove(HttpHeadRequest& request) {
  StopTransfer(request);
  request.system_ = nullptr;
  pending_.erase(std::remove(pending_.begin(), pending_.end(), &request), pending_.end());
}

void HttpSystem::FinishInOrder() {
  while (!pending_.empty() && pending_.front()->outcomeKnown_) {
    HttpHeadRequest* request = pending_.front();
    pending_.pop_front();
    request->system_ = nullptr;
    request->done_ = true;
    if (onFinished) {
      onFinished(Outcome{request->number_, request->transportOk_, request->responseCode_, request->error_});
    }
  }
}

void HttpSystem::Poll() {
  if (pending_.empty()) return;
  if (replaying_) {
    for (HttpHeadRequest* request : pending_) {
      const auto given = outcomes_.find(request->number_);
      if (request->outcomeKnown_ || given == outcomes_.end()) continue;
      request->SetOutcome(given->second.transportOk, given->second.responseCode, given->second.error);
      outcomes_.erase(given);
    }
    FinishInOrder();
    return;
  }
  PollTransfers();
  FinishInOrder();
}
