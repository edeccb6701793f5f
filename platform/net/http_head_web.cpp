// HTTP HEAD transfers through the browser's fetch (emscripten_fetch), for the browser build. The
// browser follows redirects itself; its answer arrives between frames and is taken in at once.
#include "platform/net/http_head.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace {

HttpHeadRequest* RequestOf(emscripten_fetch_t* fetch) { return static_cast<HttpHeadRequest*>(fetch->userData); }

}  // namespace

// Kept apart so that the callbacks, which are not members, can reach the request's outcome.
struct HttpFetchCallbacks {
  static void Done(emscripten_fetch_t* fetch) {
    HttpHeadRequest* request = RequestOf(fetch);
    if (request) {
      // Status 0: no answer the page may read (no server, a timeout, or another origin without
      // CORS headers). The browser's status text for it is not to be trusted.
      const long status = fetch->status;
      request->SetOutcome(status != 0, status,
                          status != 0 ? std::string() : "no answer (no server, timed out, or blocked by CORS)");
      request->transfer_ = nullptr;
    }
    emscripten_fetch_close(fetch);
  }
};

HttpSystem::HttpSystem() = default;
void HttpSystem::CloseTransport() {}
void HttpSystem::PollTransfers() {}

void HttpSystem::StartTransfer(HttpHeadRequest& request, const std::string& url, int timeoutSeconds) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    request.SetOutcome(false, 0, "only http and https addresses are asked");
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "HEAD");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = timeoutSeconds > 0 ? static_cast<unsigned long>(timeoutSeconds) * 1000UL : 0;
  attr.userData = &request;
  attr.onsuccess = &HttpFetchCallbacks::Done;
  attr.onerror = &HttpFetchCallbacks::Done;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  if (!fetch) {
    request.SetOutcome(false, 0, "the browser refused the request");
    return;
  }
  if (!request.outcomeKnown_) request.transfer_ = fetch;
}

void HttpSystem::StopTransfer(HttpHeadRequest& request) {
  if (!request.transfer_) return;
  // Closing a fetch in flight frees what the browser's answer is still written into: it runs on
  // to its answer or timeout instead, which nobody waits for any more, and is closed then.
  static_cast<emscripten_fetch_t*>(request.transfer_)->userData = nullptr;
  request.transfer_ = nullptr;
}
