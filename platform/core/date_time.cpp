// Date and time sources, and the UTC stamp that goes into names.
#include "platform/core/date_time.h"

#include <ctime>

#include "platform/core/time.h"

// Provides a clock that advances from start_ by the engine's unscaled time, while UtcStamp reads
// the system clock instead.
DateTimePoint EngineDateTime::Now() const {
  const auto elapsed = std::chrono::duration<double>(Time::UnscaledSinceStart());
  return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

DateTimePoint EngineDateTime::DefaultStart() {
  return DateTimePoint(std::chrono::seconds(1767225600));
}

// Negative when `to` is earlier than `from`.
double SecondsBetween(DateTimePoint from, DateTimePoint to) {
  using Seconds = std::chrono::duration<double>;
  return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // The stamp takes 16 characters plus the terminator, well within the buffer for four-digit
  // years.
  std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
  return text;
}
