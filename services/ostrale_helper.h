// OstraleHelper: the analytics service's level events, reported straight to the service.
#pragma once

#include <string>

class OstraleHelper {
 public:
  // "level_start": level.
  static void ReportLevelStart(const std::string& levelName);
  // "level_finish": level, result true, time (seconds since the current scene loaded), progress 100.
  static void ReportCompleteLevel(const std::string& levelName);
  // "level_finish": level, result false, time, progress 0.
  static void ReportFailLevel(const std::string& levelName);
};
