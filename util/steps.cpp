// Steps: driving a resumable body from an engine routine.
#include "util/steps.h"


void Steps::promise_type::unhandled_exception() noexcept { routine_detail::ReportFailure(); }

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
