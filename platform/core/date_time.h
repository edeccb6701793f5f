// DateTimeSource: where "now" as a date and time comes from. The windowed game reads the system
// clock; headless runs and tests read the engine's unscaled time counted from a fixed date, so
// that every run sees the same dates and the tests can drive them by stepping frames.
#pragma once

#include <chrono>
#include <string>

using DateTimePoint = std::chrono::system_clock::time_point;

class DateTimeSource {
 public:
  virtual ~DateTimeSource() = default;
  virtual DateTimePoint Now() const = 0;
};

class SystemDateTime final : public DateTimeSource {
 public:
  DateTimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// `start` plus the running engine's unscaled seconds since it started (real time goes on while
// the game is held, as it does on a phone behind an ad).
class EngineDateTime final : public DateTimeSource {
 public:
  explicit EngineDateTime(DateTimePoint start = DefaultStart()) : start_(start) {}
  DateTimePoint Now() const override;
  // 2026-01-01 00:00:00 UTC.
  static DateTimePoint DefaultStart();

 private:
  DateTimePoint start_;
};

// Seconds from `from` to `to` as a real number. Safe for the earliest representable point,
// where a plain subtraction of the two points would overflow.
double SecondsBetween(DateTimePoint from, DateTimePoint to);
// The system clock's time in UTC as it goes into file and key names: 20250131T174502Z.
std::string UtcStamp();
