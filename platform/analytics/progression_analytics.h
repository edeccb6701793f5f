// The progression analytics service: level start, completion and failure as progression events.
#pragma once

#include <string_view>

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail".
const char* ProgressionStatusName(ProgressionStatus status);

class ProgressionAnalytics {
 public:
  virtual ~ProgressionAnalytics() = default;
  virtual void Initialize() = 0;
  // A progression event named by two progression names, e.g. "Game" and "Level_3".
  virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                   std::string_view progression02) = 0;
};
