// Date and time sources.
#include "platform/core/date_time.h"

#include "platform/core/time.h"

DateTimePoint EngineDateTime::Now() const {
  const auto elapsed = std::chrono::duration<double>(Time::UnscaledSinceStart());
  return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

DateTimePoint EngineDateTime::DefaultStart() {
  return DateTimePoint(std::chrono::seconds(1767225600));
}

double SecondsBetween(DateTimePoint from, DateTimePoint to) {
  using Seconds = std::chrono::duration<double>;
  return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}
