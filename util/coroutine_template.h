// CoroutineTemplate: ready-made timed routines (delayed calls, next-frame calls, curve-driven
// interpolation, repeats, alpha fades, scale changes) run on a host component, returned as
// CoroutineItem handles.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "util/coroutine_item.h"

class CoroutineTemplate {
 public:
  // Waits `time` seconds of game time, then calls `action`. Never calls inside the call.
  static std::shared_ptr<CoroutineItem> WaitAndDoCoroutine(Component& host, float time, std::function<void()> action);
  // Waits one frame, then calls `action`.
  static std::shared_ptr<CoroutineItem> DoAfterNextFrameCoroutine(Component& host, std::function<void()> action);
};
