// FrameLoop in the browser: one step per animation frame (emscripten_set_main_loop_arg); while the
// game is paused the loop dozes, looking at events ten times a second instead of at every
// animation frame, and the page's own events (input, focus, visibility, size) wake it at once.
#include "platform/render/frame_loop.h"

#include <emscripten/emscripten.h>

namespace render {
namespace {

// How often a dozing loop looks at events: game controllers are polled and send the page no
// event, so their buttons are only seen this way (the desktop's pause waits as long).
constexpr int kDozeMs = 100;

struct WebLoop {
  std::unique_ptr<FrameLoopHost> host;
  bool dozing = false;
  bool stopped = false;
  bool busy = false;  // inside a step: events the page raises then wait for the step to take them
};

WebLoop* g_loop = nullptr;

void Stop(WebLoop& loop) {
  loop.stopped = true;
  emscripten_cancel_main_loop();
  loop.host->Stopped();
}

// Handles the pending events; false once the loop has stopped.
bool TakeEvents(WebLoop& loop) {
  if (loop.stopped) return false;
  if (loop.host->HandleEvents()) return true;
  Stop(loop);
  return false;
}

// A dozing loop runs on a timer (a hidden page gets no animation frames, and timers there are
// slowed by the browser too); an awake one on the animation frames, restarted at once so that
// the first frame does not wait for the timer.
void SetDozing(WebLoop& loop, bool dozing) {
  if (loop.dozing == dozing) return;
  loop.dozing = dozing;
  if (dozing) {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kDozeMs);
    return;
  }
  emscripten_pause_main_loop();
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  emscripten_resume_main_loop();
  loop.host->Resumed();
}

void Step(void* arg) {
  WebLoop& loop = *static_cast<WebLoop*>(arg);
  loop.busy = true;
  if (TakeEvents(loop)) {
    // While paused the page keeps its last picture and the game does no work.
    if (loop.host->Paused()) {
      SetDozing(loop, true);
    } else {
      SetDozing(loop, false);
      if (!loop.host->Frame()) Stop(loop);
    }
  }
  loop.busy = false;
}

// The page's events reach the game's event queue through their own listeners, which run before
// this one: they are handled now, so that a page going out of sight pauses the game at once
// (its animation frames stop with it) and a tap on a dozing page starts frames without waiting.
EM_JS(void, cashlane_listen_for_wakes, (), {
  ['pointerdown', 'mousedown', 'touchstart', 'touchend', 'keydown', 'keyup', 'focus', 'blur',
   'visibilitychange', 'resize', 'gamepadconnected'].forEach(function (type) {
    window.addEventListener(type, function () { if (Module._cashlane_frame_loop_event) Module._cashlane_frame_loop_event(); });
  });
});

}  // namespace

void RunFrameLoop(std::unique_ptr<FrameLoopHost> host) {
  // The loop lives as long as the page: main's stack is gone once the browser drives the frames.
  g_loop = new WebLoop{std::move(host)};
  cashlane_listen_for_wakes();
  emscripten_set_main_loop_arg(&Step, g_loop, 0, 1);
}

}  // namespace render

extern "C" EMSCRIPTEN_KEEPALIVE void cashlane_frame_loop_event() {
  render::WebLoop* loop = render::g_loop;
  if (!loop || loop->busy || loop->stopped) return;
  loop->busy = true;
  if (render::TakeEvents(*loop)) render::SetDozing(*loop, loop->host->Paused());
  loop->busy = false;
}
