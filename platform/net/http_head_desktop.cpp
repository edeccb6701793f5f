// HTTP HEAD transfers over a libcurl multi handle, for the desktop build.
#include "platform/net/http_head.h"

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr long kMaxRedirects = 5;

void GlobalInit() {
  static std::once_flag once;
  // libcurl's global setup runs once per process, however many HTTP systems are constructed.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A HEAD answer has no body; anything that comes anyway is dropped unread.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

HttpSystem::HttpSystem() {
  GlobalInit();
  multi_ = curl_multi_init();
}

// Runs last in the destructor, after the transfers still running have been stopped: easy handles
// must leave the multi handle before it is cleaned up.
void HttpSystem::CloseTransport() {
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  multi_ = nullptr;
}

void HttpSystem::StartTransfer(HttpHeadRequest& request, const std::string& url, int timeoutSeconds) {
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
  // Keeps libcurl from using signals for its timeouts, which is unsafe in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "cashlane");
  // With 0 or less the option stays unset, and libcurl sets no limit on the whole transfer.
  if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds) * 1000L);
  // PollTransfers gets back from a finished handle to its request through this pointer, so the
  // request must stay at its address until StopTransfer; its destructor sees to that through
  // Remove.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request.SetOutcome(false, 0, "the HTTP client refused the request");
    return;
  }
  // Set only once the handle has joined the multi handle, so StopTransfer can always remove it
  // from there.
  request.transfer_ = easy;
}

void HttpSystem::StopTransfer(HttpHeadRequest& request) {
  if (!request.transfer_) return;
  CURL* easy = static_cast<CURL*>(request.transfer_);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
  request.transfer_ = nullptr;
}

void HttpSystem::PollTransfers() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Result and status are copied out before StopTransfer, because removing the handle
    // invalidates the message. A 404 still arrives as CURLE_OK with code 404: transportOk is true,
    // yet Succeeded() is false.
    const CURLcode result = message->data.result;
    HttpHeadRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (!request) continue;
    StopTransfer(*request);  // `message` is not used past this point
    request->SetOutcome(result == CURLE_OK, code, result == CURLE_OK ? std::string() : curl_easy_strerror(result));
  }
}
