// HTTP HEAD requests: the requests' order and the replayed outcomes. The transfers themselves are
// in http_head_desktop.cpp (libcurl) and http_head_web.cpp (the browser's fetch).
#include "platform/net/http_head.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/log/log.h"

HttpHeadRequest::HttpHeadRequest(const std::string& url, int timeoutSeconds) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    SetOutcome(false, 0, "no engine is running");
    done_ = true;
    return;
  }
  engine->System<HttpSystem>().Add(*this, url, timeoutSeconds);
}

// system_ is null once the request is done or its system is gone. Otherwise the queue still holds
// a pointer to this object, which Remove must take out before the memory goes.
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

std::string HttpSystem::HttpHost(const std::string& url) {
  std::string text;
  for (char c : url) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t start = 0;
  if (text.rfind("http://", 0) == 0) {
    start = 7;
  } else if (text.rfind("https://", 0) == 0) {
    start = 8;
  } else {
    return "";
  }
  std::string authority = text.substr(start, text.find_first_of("/?#", start) - start);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.rfind('[', 0) == 0) return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

bool HttpSystem::IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  return host.find_first_not_of("0123456789.") == std::string::npos;
}

namespace {

// Set in every test (see http_head.h); read at each request, so a test that sets it late still
// counts.
bool LoopbackOnly() {
  const char* value = std::getenv("CASHLANE_LOOPBACK_ONLY");
  return value && *value && std::string(value) != "0";
}

}  // namespace

void HttpSystem::Add(HttpHeadRequest& request, const std::string& url, int timeoutSeconds) {
  // Even a request that fails at once takes its turn behind the earlier ones.
  request.system_ = this;
  request.number_ = started_++;
  pending_.push_back(&request);
  if (replaying_) return;  // its outcome comes from the recording
  // A text that is no http or https address is refused by the transfer itself. One with a space
  // or a backslash is read differently by different readers: it is not taken for a loopback one.
  const std::string host = HttpHost(url);
  const bool loopback = IsLoopbackHost(host) && url.find_first_of(" \t\\") == std::string::npos;
  if (!host.empty() && !loopback && LoopbackOnly()) {
    Log::Error(kLoopbackOnlyRefusal + Log::OneLine(url) + " (CASHLANE_LOOPBACK_ONLY is set)");
    request.SetOutcome(false, 0, "only loopback addresses are allowed here");
    return;
  }
  StartTransfer(request, url, timeoutSeconds);
}

void HttpSystem::Remove(HttpHeadRequest& request) {
  StopTransfer(request);
  request.system_ = nullptr;
  pending_.erase(std::remove(pending_.begin(), pending_.end(), &request), pending_.end());
}

void HttpSystem::FinishInOrder() {
  // Stops at the first request without an outcome: if 1 and 2 have answered but 0 has not, none is
  // released; once 0 has its outcome, all three are released in one call.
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
