// HTTP HEAD requests over a libcurl multi handle.
#include "platform/net/http_head.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

// Runs HttpHeadRequests as curl easy transfers on one shared multi handle and releases their
// results in start order. A request queues itself with the engine's HttpSystem when constructed;
// Poll then advances the transfers, copies a finished one's result into its request, and lets
// FinishInOrder release requests from the front of the queue. Having an outcome and being done are
// therefore separate states. Request and system point at each other until the request is done,
// dropped or outlives the system, and each of these ends clears the link.
constexpr long kMaxRedirects = 5;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A HEAD answer has no body; anything that comes anyway is dropped unread.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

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

HttpSystem::HttpSystem() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpSystem::~HttpSystem() {
  // Easy handles leave the multi handle before it is cleaned up below. Clearing system_ keeps a
  // request that outlives the engine from calling back into it.
  for (HttpHeadRequest* request : pending_) {
    if (!request->outcomeKnown_) {
      StopTransfer(*request);
      request->SetOutcome(false, 0, "the engine stopped");
    }
    request->done_ = true;
    request->system_ = nullptr;
  }
  pending_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpSystem::Add(HttpHeadRequest& request, const std::string& url, int timeoutSeconds) {
  // Even a request that fails at once takes its turn behind the earlier ones.
  request.system_ = this;
  // Numbered before the replay check, so a replayed run counts its requests as the recorded one
  // did and outcomes_ can be looked up by number.
  request.number_ = started_++;
  pending_.push_back(&request);
  if (replaying_) return;  // its outcome comes from the recording
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    request.SetOutcome(false, 0, "the HTTP client cannot start");
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "cashlane");
  // The limit covers the whole transfer, redirects included: 5 becomes 5000 ms.
  if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds) * 1000L);
  // Poll finds the request again through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request.SetOutcome(false, 0, "the HTTP client refused the request");
    return;
  }
  request.easy_ = easy;
}

void HttpSystem::StopTransfer(HttpHeadRequest& request) {
  if (!request.easy_) return;
  CURL* easy = static_cast<CURL*>(request.easy_);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
  request.easy_ = nullptr;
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
  CURLM* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    HttpHeadRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (!request) continue;
    // Result and response code were copied out above because this frees the easy handle they came
    // from.
    StopTransfer(*request);  // `message` is not used past this point
    request->SetOutcome(result == CURLE_OK, code, result == CURLE_OK ? std::string() : curl_easy_strerror(result));
  }
  FinishInOrder();
}
