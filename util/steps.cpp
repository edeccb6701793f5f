// Steps: driving a resumable body from an engine routine.
#include "util/steps.h"

#include <exception>
#include <string>

#include "platform/log/log.h"

void Steps::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine failed and ended: ") + e.what());
  } catch (...) {
    Log::Error("a routine failed and ended");
  }
}

bool Steps::MoveNext() {
  if (!handle_ || handle_.done() || running_) return false;
  running_ = true;
  handle_.resume();
  running_ = false;
  return !handle_.done();
}

Routine RunSteps(StepsPtr body) {
  while (body && body->MoveNext()) co_await StepAwaiter{body->Current()};
}
