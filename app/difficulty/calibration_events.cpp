// Reading the calibration's observations from analytics events, and writing simulated players'.
#include "app/difficulty/calibration_events.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include "app/events_report.h"
#include "platform/analytics/events_file_analytics.h"
#include "platform/files/input_file.h"
#include "platform/store/memory_store.h"
#include "services/analytics_helper.h"

namespace {

// N of "Level_N", or 0.
int LevelNumberOf(const std::string& name) {
  constexpr std::string_view kPrefix = "Level_";
  if (name.rfind(kPrefix, 0) != 0) return 0;
  int n = 0;
  const char* begin = name.data() + kPrefix.size();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, n);
  // The number must fill the rest of the name, so "Level_3b", "Level_0" and a number too large for
  // an int all give 0.
  return ec == std::errc() && ptr == end && n > 0 ? n : 0;
}

// Splits one file's completions and failures into its players' ways. A device's counter only
// rises, by one with each completion: an outcome at a lower number, or at the number of a level
// the player has passed, is another player's.
void AddPaths(const std::vector<LevelOutcome>& outcomes, std::map<std::vector<LevelGo>, long long>& paths) {
  std::vector<LevelGo> player;
  auto finish = [&] {
    if (!player.empty()) ++paths[player];
    player.clear();
  };
  for (const LevelOutcome& o : outcomes) {
    const int n = LevelNumberOf(o.level);
    if (n == 0) continue;
    // Outcomes 1 failed, 1 won, 2 failed, 1 failed make two ways: the first player has one failure
    // and a win at 1 and a failure at 2, the second has one failure at 1.
    if (!player.empty() && (n < player.back().number || (n == player.back().number && player.back().passed))) finish();
    if (player.empty() || n > player.back().number) player.push_back({n, 0, false});
    if (o.completed) {
      player.back().passed = true;
    } else {
      ++player.back().failures;
    }
  }
  // No later outcome closes the last player of the file, so it is counted here. A way therefore
  // never runs on into the next file.
  finish();
}

}  // namespace

// Sums the completions and failures per level number over the files, while AddPaths cuts each file
// into ways by itself. The first file that cannot be read ends the reading.
bool ReadObservations(const std::vector<std::string>& files, Observations& out, std::string& error) {
  std::map<int, ObservedLevel> byNumber;
  std::map<std::vector<LevelGo>, long long> paths;
  for (const std::string& file : files) {
    const InputFile in = ReadInputFile(file, kMaxEventsFileBytes);
    if (!in.ok()) {
      error = file + ": " + in.problem;
      return false;
    }
    const EventsReport report = ReadEventsReport(in.text);
    out.unreadableLines += report.unreadable.size();
    for (const LevelReportRow& row : report.levels) {
      const int n = LevelNumberOf(row.level);
      if (n == 0) {
        ++out.otherNames;
        continue;
      }
      ObservedLevel& o = byNumber[n];
      o.number = n;
      o.completions += row.completions;
      o.failures += row.failures;
    }
    AddPaths(report.outcomes, paths);
  }
  out.levels.clear();
  // The map yields rising numbers, so levels.back() is the highest level with an outcome.
  // Calibrate and CalibrationText rely on that, and on each kept level having at least one attempt
  // to divide by.
  for (const auto& [n, o] : byNumber) {
    if (o.completions + o.failures > 0) out.levels.push_back(o);
  }
  out.paths.clear();
  out.players = 0;
  for (const auto& [goes, players] : paths) {
    out.paths.push_back({goes, players});
    out.players += players;
  }
  return true;
}

std::vector<ObservedLevel> FunnelCounts(const std::vector<std::vector<PlayerOnLevel>>& records) {
  std::vector<ObservedLevel> counts(records.size());
  for (size_t l = 0; l < records.size(); ++l) counts[l].number = static_cast<int>(l) + 1;
  // The player count is taken from the first level, so each level's record must hold the same
  // players in the same order.
  const size_t players = records.empty() ? 0 : records.front().size();
  for (size_t p = 0; p < players; ++p) {
    for (size_t l = 0; l < records.size(); ++l) {
      const PlayerOnLevel& r = records[l][p];
      counts[l].completions += r.passed;
      // A win is the last attempt: three attempts with a win count as one completion and two
      // failures.
      counts[l].failures += r.attempts - r.passed;
      if (!r.passed) break;
    }
  }
  return counts;
}

bool WriteFunnelEvents(const std::string& path, const std::vector<std::vector<PlayerOnLevel>>& records,
                       std::string& error) {
  std::error_code ec;
  // An earlier file at this path is taken away first so that its events do not mix with these. A
  // failed removal is not reported here.
  std::filesystem::remove(path, ec);
  std::unique_ptr<EventsFileAnalytics> analytics = EventsFileAnalytics::Open(path, error);
  if (!analytics) return false;
  const size_t players = records.empty() ? 0 : records.front().size();
  for (size_t p = 0; p < players; ++p) {
    MemoryStore device;  // each player's own level counter
    AnalyticsHelper::UseStore(&device);
    for (size_t l = 0; l < records.size(); ++l) {
      const PlayerOnLevel& r = records[l][p];
      for (int a = 1; a <= r.attempts; ++a) {
        AnalyticsHelper::StartLevel();
        // Only the last attempt of a passed level completes it, and the attempts before it are
        // written as failures.
        if (r.passed && a == r.attempts) {
          AnalyticsHelper::CompleteLevel();
        } else {
          AnalyticsHelper::FailLevel();
        }
      }
      if (!r.passed) break;
    }
    // The store lives for one turn of the loop, so the facade must let go of it before it is
    // destroyed.
    AnalyticsHelper::UseStore(nullptr);
  }
  analytics->file().Flush();
  return true;
}
