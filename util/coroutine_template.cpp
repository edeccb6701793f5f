// CoroutineTemplate: the bodies of the ready-made routines.
#include "util/coroutine_template.h"

#include <utility>

#include "platform/log/log.h"

namespace {

// A required callback that is missing ends its routine with an error line instead of a throw.
bool Require(const std::function<void()>& action, const char* what) {
  if (action) return true;
  Log::Error(std::string(what) + ": no action given; the routine ends");
  return false;
}

Steps WaitAndDo(float time, std::function<void()> action) {
  co_yield StepWait::Seconds(time);
  if (Require(action, "WaitAndDoCoroutine")) action();
}

Steps DoAfterNextFrame(std::function<void()> action) {
  co_yield StepWait::Frame();
  if (Require(action, "DoAfterNextFrameCoroutine")) action();
}

}  // namespace

std::shared_ptr<CoroutineItem> CoroutineTemplate::WaitAndDoCoroutine(Component& host, float time,
                                                                      std::function<void()> action) {
  return CoroutineItem::Create(host, MakeSteps(WaitAndDo(time, std::move(action))), true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::DoAfterNextFrameCoroutine(Component& host,
                                                                            std::function<void()> action) {
  return CoroutineItem::Create(host, MakeSteps(DoAfterNextFrame(std::move(action))), true);
}
