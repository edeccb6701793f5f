// The analytics report: reading the events file and printing the tallies.
#include "app/events_report.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "platform/log/printable_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The counts of one level while reading, with what tells a repeated start report apart.
struct LevelState {
  LevelReportRow tally;
  bool open = false;      // a start without a completion or failure after it
  // It stays -1 when the start carried no numeric time.
  double startTime = -1;  // game time of that start
};

// "Level_12" sorts by 12; other names after every numbered one, by name.
std::tuple<int, long long, std::string> LevelOrder(const std::string& name) {
  constexpr std::string_view kPrefix = "Level_";
  if (name.rfind(kPrefix, 0) == 0) {
    long long number = 0;
    const char* begin = name.data() + kPrefix.size();
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // The whole rest of the name must be a number that fits: "Level_", "Level_12b" and a number
    // too large for long long all sort by name, after the numbered ones.
    if (ec == std::errc() && ptr == end && begin != end) return {0, number, {}};
  }
  return {1, 0, name};
}

// The pointer leads into `object` and is valid only as long as that lives. A key whose value is
// JSON null still gives a pointer, not nullptr.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Empty both when the key is missing and when its value is not a string, so callers report the two
// cases alike.
std::optional<std::string> Text(const Json& object, const char* key) {
  const Json* m = Member(object, key);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

// Gathers the tallies over all lines of one file. Lines must come in file order, because whether a
// start is a repeat depends on the events of that level before it.
class Reader {
 public:
  // Reads one line; returns the reason when it cannot be read ("" when it was read or ignored).
  std::string Read(std::string_view line) {
    // With exceptions turned off, a broken line gives a discarded value, so that it costs one
    // entry in the report and not the rest of the file.
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) return "not JSON";
    if (!j.is_object()) return "not a JSON object";
    const std::optional<std::string> sdk = Text(j, "sdk");
    if (!sdk) return "no \"sdk\" text";
    if (*sdk == "progression") return Progression(j);
    if (*sdk == "service") return Service(j);
    return "";  // the social service and any other: nothing to count
  }

  // The map holds the names in text order, with "Level_10" before "Level_2", so the rows are
  // sorted again by number. The stable sort keeps the map's order for names of equal number, such
  // as "Level_07" and "Level_7".
  std::vector<LevelReportRow> Levels() const {
    std::vector<LevelReportRow> out;
    for (const auto& [name, state] : levels_) out.push_back(state.tally);
    std::stable_sort(out.begin(), out.end(),
                     [](const LevelReportRow& a, const LevelReportRow& b) { return LevelOrder(a.level) < LevelOrder(b.level); });
    return out;
  }
  // Moves the list out, so it is to be called once, after the last line has been read.
  std::vector<LevelOutcome> TakeOutcomes() { return std::move(outcomes_); }
  // The rows come out sorted by ad type, then by placement, as the map's key orders them.
  std::vector<AdTally> Ads() const {
    std::vector<AdTally> out;
    for (const auto& [key, tally] : ads_) out.push_back(tally);
    return out;
  }

 private:
  std::string Progression(const Json& j) {
    if (Member(j, "call")) return "";  // the SDK's initialisation
    const std::optional<std::string> status = Text(j, "status");
    if (!status) return "a progression event without a \"status\" text";
    const Json* names = Member(j, "progression");
    // The level name is the second entry of the array, so an array with fewer than two is refused.
    if (!names || !names->is_array() || names->size() < 2 || !(*names)[1].is_string()) {
      return "a progression event without its level name";
    }
    const Json* t = Member(j, "t");
    const double time = t && t->is_number() ? t->get<double>() : -1;
    LevelState& level = levels_[(*names)[1].get<std::string>()];
    level.tally.level = (*names)[1].get<std::string>();
    if (*status == "start") {
      // The game reports each start from two places at the same moment: that is one start.
      if (!(level.open && time >= 0 && time == level.startTime)) ++level.tally.starts;
      // Two starts at 12.5 with nothing between them count once; starts at 12.5 and 30 count
      // twice, the first attempt having been left unfinished. A start without a time is always
      // counted.
      level.open = true;
      level.startTime = time;
    } else if (*status == "complete" || *status == "fail") {
      const bool completed = *status == "complete";
      ++(completed ? level.tally.completions : level.tally.failures);
      // Closes the attempt: the next start counts as a new one even if it carries the same time.
      level.open = false;
      // Kept one by one in file order, which the summed tallies lose.
      outcomes_.push_back({level.tally.level, completed});
    } else {
      return "a progression status that is not start, complete or fail";
    }
    return "";
  }

  std::string Service(const Json& j) {
    if (Member(j, "flush")) return "";
    const std::optional<std::string> event = Text(j, "event");
    if (!event) return "a service line without an \"event\" text";
    const bool started = *event == "video_ads_started";
    if (!started && *event != "video_ads_watch") return "";  // level and custom events: counted from progression
    const Json* params = Member(j, "params");
    if (!params || !params->is_object()) return "an ad event without its \"params\"";
    const std::optional<std::string> adType = Text(*params, "ad_type");
    if (!adType) return "an ad event without an \"ad_type\" text";
    const std::string placement = Text(*params, "placement").value_or("");
    // A missing result is not an error: a started ad then counts as started, and a watch event as
    // closed early, since only "failed" and "watched" are told apart from the rest.
    const std::string result = Text(*params, "result").value_or("");
    AdTally& tally = ads_[{*adType, placement}];
    tally.adType = *adType;
    tally.placement = placement;
    if (started) {
      (result == "failed" ? tally.failedToShow : tally.started) += 1;
    } else {
      (result == "watched" ? tally.watched : tally.closedEarly) += 1;
    }
    return "";
  }

  std::map<std::string, LevelState> levels_;
  std::vector<LevelOutcome> outcomes_;
  std::map<std::pair<std::string, std::string>, AdTally> ads_;
};

// failures / finished attempts, and starts / completions; empty when there is nothing to divide by.
std::optional<double> FailureRate(const LevelReportRow& l) {
  // Starts that never ended are left out: 5 starts, 3 completions and 1 failure give 1 / 4, or 25
  // %.
  const int finished = l.completions + l.failures;
  if (finished == 0) return std::nullopt;
  return static_cast<double>(l.failures) / finished;
}
// Starts left unfinished count as attempts here: 5 starts and 2 completions give 2.50.
std::optional<double> AttemptsPerCompletion(const LevelReportRow& l) {
  if (l.completions == 0) return std::nullopt;
  return static_cast<double>(l.starts) / l.completions;
}

// The result is cut at 511 bytes, so texts of unknown length from the events file go through
// Column instead.
std::string Printf(const char* format, auto... values) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// `text` left-justified in a column of `width` bytes; a longer text takes the room it needs.
std::string Column(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Only counts are added up, and the rates of the total row follow from the sums. With 1 failure in
// 2 attempts and 9 in 10, the total is 10 / 12 = 83.3 %, not the 70 % that averaging the two rates
// would give.
LevelReportRow Totals(const std::vector<LevelReportRow>& levels) {
  LevelReportRow all{"all levels"};
  for (const LevelReportRow& l : levels) {
    all.starts += l.starts;
    all.completions += l.completions;
    all.failures += l.failures;
  }
  return all;
}

constexpr size_t kNamedUnreadable = 20;  // lines named one by one; the rest are counted

}  // namespace

EventsReport ReadEventsReport(std::string_view text) {
  EventsReport report;
  Reader reader;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // Steps over the newline. A last line without one puts `at` past the end, which ends the loop,
    // and a newline at the very end adds no empty line to the count.
    at = end + 1;
    ++report.lines;
    // Blank lines are skipped after they were counted, so that the reported line numbers match the
    // file.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    const std::string reason = reader.Read(line);
    if (!reason.empty()) report.unreadable.push_back({report.lines, reason});
  }
  report.levels = reader.Levels();
  report.ads = reader.Ads();
  report.outcomes = reader.TakeOutcomes();
  return report;
}

std::string FormatReportTable(const EventsReport& report, const std::string& path) {
  std::string out = "events file " + PrintableText(path) + ": " + std::to_string(report.lines) + " lines\n\n";
  auto levelRow = [](const LevelReportRow& l) {
    const std::optional<double> rate = FailureRate(l);
    const std::optional<double> attempts = AttemptsPerCompletion(l);
    // The temporary strings behind c_str() live until the end of this whole expression, so the
    // outer Printf can still read them; storing the pointers first would leave them dangling.
    return Column(PrintableText(l.level), 14) +
           Printf(" %7d %11d %8d %12s %19s\n", l.starts, l.completions, l.failures,
                  rate ? Printf("%.1f%%", *rate * 100).c_str() : "-", attempts ? Printf("%.2f", *attempts).c_str() : "-");
  };
  out += Printf("%-14s %7s %11s %8s %12s %19s\n", "level", "starts", "completions", "failures", "failure rate",
                "attempts/completion");
  if (report.levels.empty()) out += "(no level events)\n";
  for (const LevelReportRow& l : report.levels) out += levelRow(l);
  // With a single level the total would only repeat its row.
  if (report.levels.size() > 1) out += levelRow(Totals(report.levels));

  out += '\n';
  out += Printf("%-13s %-15s %8s %8s %12s %15s\n", "ad type", "placement", "started", "watched",
                "closed early", "failed to show");
  if (report.ads.empty()) out += "(no ad events)\n";
  for (const AdTally& a : report.ads) {
    out += Column(PrintableText(a.adType), 13) + " " +
           Column(a.placement.empty() ? "(none)" : PrintableText(a.placement), 15) +
           Printf(" %8d %8d %12d %15d\n", a.started, a.watched, a.closedEarly, a.failedToShow);
  }

  out += '\n';
  out += std::to_string(report.unreadable.size()) + " unreadable " +
         (report.unreadable.size() == 1 ? "line" : "lines") + (report.unreadable.empty() ? "\n" : ":\n");
  for (size_t i = 0; i < report.unreadable.size() && i < kNamedUnreadable; ++i) {
    out += "  line " + std::to_string(report.unreadable[i].line) + ": " + PrintableText(report.unreadable[i].reason) + "\n";
  }
  // With 23 unreadable lines, 20 are named and this says "and 3 more".
  if (report.unreadable.size() > kNamedUnreadable) {
    out += "  ... and " + std::to_string(report.unreadable.size() - kNamedUnreadable) + " more\n";
  }
  return out;
}

std::string FormatReportJson(const EventsReport& report, const std::string& path) {
  Json j;
  // A path is bytes: one that is not UTF-8 is written escaped, as the table shows it.
  j["file"] = IsValidUtf8(path) ? path : PrintableText(path);
  j["lines"] = report.lines;
  Json levels = Json::array();
  for (const LevelReportRow& l : report.levels) {
    Json row;
    // Names taken from the events file have passed the JSON parser, which rejects invalid UTF-8.
    // The path has not, and dump would throw on a string that is not UTF-8.
    row["level"] = l.level;
    row["starts"] = l.starts;
    row["completions"] = l.completions;
    row["failures"] = l.failures;
    const std::optional<double> rate = FailureRate(l);
    const std::optional<double> attempts = AttemptsPerCompletion(l);
    // A fraction from 0 to 1, where the table shows a percentage. Null means that no attempt
    // finished, which a 0 would confuse with a level nobody failed.
    row["failure_rate"] = rate ? Json(*rate) : Json(nullptr);
    row["attempts_per_completion"] = attempts ? Json(*attempts) : Json(nullptr);
    levels.push_back(row);
  }
  j["levels"] = levels;
  Json ads = Json::array();
  for (const AdTally& a : report.ads) {
    Json row;
    row["ad_type"] = a.adType;
    row["placement"] = a.placement;
    row["started"] = a.started;
    row["watched"] = a.watched;
    row["closed_early"] = a.closedEarly;
    row["failed_to_show"] = a.failedToShow;
    ads.push_back(row);
  }
  j["ads"] = ads;
  Json unreadable = Json::array();
  // All unreadable lines are listed here, without the table's limit.
  for (const UnreadableLine& u : report.unreadable) unreadable.push_back({{"line", u.line}, {"reason", u.reason}});
  j["unreadable"] = {{"count", report.unreadable.size()}, {"lines", unreadable}};
  // Every character outside ASCII escaped: the text of the file can reach no terminal raw.
  return j.dump(2, ' ', true) + "\n";
}
