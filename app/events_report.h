// The analytics report: per level the starts, completions and failures, and the ad views by
// type and placement, read from the events file. A line that cannot be read is counted and named
// by its number and the reason, and the rest of the file is still read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LevelReportRow {
  std::string level;  // the reported level name, "Level_3"
  int starts = 0;     // a start reported twice at the same moment counts once
  int completions = 0;
  int failures = 0;
};

struct AdTally {
  std::string adType;     // "rewarded", "interstitial"
  std::string placement;  // "" when the report names none (a video that failed to show)
  int started = 0;        // "video_ads_started" that started
  int failedToShow = 0;   // "video_ads_started" with the result "failed"
  int watched = 0;        // "video_ads_watch" with the result "watched"
  int closedEarly = 0;    // "video_ads_watch" with another result ("canceled")
};

// A completion or a failure, as the file has them one after another: the calibration follows each
// device's player from level to level with them.
struct LevelOutcome {
  std::string level;  // "Level_3"
  bool completed = false;
};

struct UnreadableLine {
  size_t line;         // 1-based
  std::string reason;  // "not JSON", "no \"sdk\" text", ...
};

struct EventsReport {
  size_t lines = 0;                    // lines read, blank ones included
  std::vector<LevelReportRow> levels;      // by level number
  std::vector<LevelOutcome> outcomes;  // in the file's order
  std::vector<AdTally> ads;            // by ad type, then placement
  std::vector<UnreadableLine> unreadable;
};

// The largest events file the report reads, in bytes.
inline constexpr uint64_t kMaxEventsFileBytes = 256u << 20;

// Reads the lines of an events file (any bytes: a line that is no JSON object is named).
EventsReport ReadEventsReport(std::string_view text);

// The report as text tables for people, and as one JSON object for machines. Every text taken from
// the file or the path is escaped (PrintableText in the table, JSON escapes and pure ASCII in
// JSON), so nothing in an events file reaches the terminal as a command.
std::string FormatReportTable(const EventsReport& report, const std::string& path);
std::string FormatReportJson(const EventsReport& report, const std::string& path);
