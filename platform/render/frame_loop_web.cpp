// FrameLoop in the browser: one step per animation frame (emscripten_set_main_loop_arg).
#include "platform/render/frame_loop.h"

#include <emscripten/emscripten.h>

namespace render {
namespace {

struct WebLoop {
  std::unique_ptr<FrameLoopHost> host;
  bool paused = false;
};

void Stop(WebLoop& loop) {
  emscripten_cancel_main_loop();
  loop.host->Stopped();
}

void Step(void* arg) {
  WebLoop& loop = *static_cast<WebLoop*>(arg);
  if (!loop.host->HandleEvents()) return Stop(loop);
  // While paused the page keeps its last picture and the game does no work.
  const bool paused = loop.host->Paused();
  if (paused) {
    loop.paused = true;
    return;
  }
  if (loop.paused) {
    loop.paused = false;
    loop.host->Resumed();
  }
  if (!loop.host->Frame()) Stop(loop);
}

}  // namespace

void RunFrameLoop(std::unique_ptr<FrameLoopHost> host) {
  // The loop lives as long as the page: main's stack is gone once the browser drives the frames.
  auto* loop = new WebLoop{std::move(host)};
  emscripten_set_main_loop_arg(&Step, loop, 0, 1);
}

}  // namespace render
