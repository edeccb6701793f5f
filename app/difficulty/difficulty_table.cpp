// The difficulty table as JSON, CSV and text, and the merge of shards.
#include "app/difficulty/difficulty_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/json_fields.h"
#include "app/pilot_random.h"
#include "content/level_text.h"

namespace {

// Turns a difficulty table into JSON, CSV and text, reads the JSON back and adds the shards of a
// run together. The table holds just settings and raw sums. The three writers take the flags from
// TableFlags and derive a row's figures with FiguresOf and its band with BandAt, so a merged table
// is written by the same path as a whole run. ReadTableJson takes back the settings and sums and
// leaves the derived figures unread, and MergeShards expects tables of that kind. The order of
// kStatusNames must follow the order of the finalStatus counts.
constexpr const char* kStatusNames[kStatusCount] = {"hobo", "poor", "decent", "rich", "milionere"};

// Figures as people read them: four decimals.
double Round4(double x) { return std::round(x * 1e4) / 1e4; }

// Flags refer to a row by its index in table.rows, not by its level number. A row can have two
// kinds, a band flag followed by a spike or dip, because FlagCurve adds them in that order.
std::vector<std::string> FlagKinds(const std::vector<DifficultyFlag>& flags, size_t row) {
  std::vector<std::string> kinds;
  for (const DifficultyFlag& f : flags) {
    if (f.row == row) kinds.push_back(FlagKindName(f.kind));
  }
  return kinds;
}

// The totals as JSON, member by member, and back.
struct TotalField {
  const char* name;
  int64_t LevelTotals::*member;
};
// TotalsJson and ReadTotals both walk this list, so a new sum added here is written and read
// without further code. The names are the keys in the file: renaming one makes files written
// before unreadable. final_status is handled apart because it is an array.
constexpr TotalField kTotalFields[] = {
    {"players", &LevelTotals::players},       {"passed_first", &LevelTotals::passedFirst},
    {"passed", &LevelTotals::passed},         {"gave_up", &LevelTotals::gaveUp},
    {"attempts_to_pass", &LevelTotals::attemptsToPass}, {"attempts", &LevelTotals::attempts},
    {"timeouts", &LevelTotals::timeouts},     {"hazards", &LevelTotals::hazards},
    {"play_frames", &LevelTotals::playFrames}, {"lowest_meter_micro", &LevelTotals::lowestMeterMicro},
};

Json TotalsJson(const LevelTotals& t) {
  Json j = Json::object();
  for (const TotalField& f : kTotalFields) j[f.name] = t.*(f.member);
  j["final_status"] = Json(t.finalStatus);
  return j;
}

// Problems are reported through the shared error string, which ReadTableJson checks after the
// call, so it can ignore the result. The accepted names are gathered while reading, which keeps
// the check for unknown keys in step with kTotalFields.
bool ReadTotals(JsonFields& parent, LevelTotals& t, std::string& error) {
  const Json* object = parent.Object("totals");
  if (!object) return false;
  JsonFields fields(*object, parent.Inside("totals"), error);
  std::vector<std::string_view> names;
  for (const TotalField& f : kTotalFields) {
    long long v = 0;
    if (fields.Integer(f.name, 0, INT64_MAX, v)) t.*(f.member) = v;
    names.push_back(f.name);
  }
  names.push_back("final_status");
  if (const Json* status = fields.List("final_status")) {
    // The size is checked before the loop, which indexes both the JSON list and finalStatus up to
    // kStatusCount.
    if (status->size() != kStatusCount) return fields.Fail("final_status", "expected 5 counts");
    for (size_t i = 0; i < kStatusCount; ++i) {
      // The parser holds a whole number of zero or more as unsigned, so -1 and 2.5 are both
      // refused here.
      if (!(*status)[i].is_number_unsigned()) return fields.Fail("final_status", "expected whole numbers");
      t.finalStatus[i] = (*status)[i].get<int64_t>();
    }
  }
  return fields.OnlyThese(names);
}

}  // namespace

// Sixteen digits and the terminator fill the 17 characters. Leading zeros are kept, so a value of
// 0x1f gives 000000000000001f and digests have equal length. MergeShards compares these strings to
// tell whether two shards used the same files.
std::string TextDigest(std::string_view text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(SeedWith(0, text)));
  return hex;
}

// Gives FlagCurve one point per row in the same order, which is what makes a flag's row an index
// into table.rows. The rows must be sorted by level number, since a level's neighbours on the
// curve are the rows just before and after it.
std::vector<DifficultyFlag> TableFlags(const DifficultyTable& table, const DifficultyTarget& target) {
  std::vector<CurvePoint> points;
  for (const DifficultyRow& row : table.rows) {
    points.push_back({row.key.number, row.totals.passedFirst, row.totals.players,
                      row.key.file + " \"" + Printable(row.name, 40) + "\""});
  }
  return FlagCurve(target, points);
}

std::string TableJson(const DifficultyTable& table, const DifficultyTarget& target) {
  // Computed once for the whole table, because a spike or dip depends on the neighbouring rows.
  const std::vector<DifficultyFlag> flags = TableFlags(table, target);
  Json j = Json::object();
  j["format"] = 1;
  j["players"] = table.players;
  j["seed"] = table.seed;
  // A whole run has no shard entry, and neither has a merged table, whose shard count is set back
  // to 1. The reader then keeps the defaults of 1 of 1.
  if (table.shards > 1) j["shard"] = {{"index", table.shard}, {"count", table.shards}};
  j["population"] = {{"file", table.populationFile}, {"digest", table.populationDigest}};
  j["target"] = {{"file", table.targetFile}, {"digest", table.targetDigest}};
  Json levels = Json::array();
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const DifficultyRow& row = table.rows[i];
    const LevelFigures f = FiguresOf(row.totals);
    const TargetBand band = BandAt(target, row.key.number);
    Json l = Json::object();
    l["file"] = row.key.file;
    l["number"] = row.key.number;
    l["name"] = row.name;
    l["digest"] = row.digest;
    l["players"] = row.totals.players;
    // The rounded figures are for people and other tools. The merge works from the exact sums
    // under "totals", so rounding does not build up.
    l["first_attempt_pass_rate"] = Round4(f.firstAttemptPassRate);
    l["pass_rate"] = Round4(f.passRate);
    // A missing mean is null here, an empty cell in the CSV and a dash in the text.
    l["mean_attempts"] = f.meanAttempts ? Json(Round4(*f.meanAttempts)) : Json(nullptr);
    l["gave_up_rate"] = Round4(f.gaveUpRate);
    l["attempt_pass_rate"] = Round4(f.attemptPassRate);
    l["hazards_per_attempt"] = Round4(f.hazardsPerAttempt);
    l["lowest_meter"] = Round4(f.lowestMeter);
    l["seconds_per_attempt"] = Round4(f.secondsPerAttempt);
    l["seconds_per_player"] = Round4(f.secondsPerPlayer);
    Json status = Json::object();
    for (size_t s = 0; s < kStatusCount; ++s) status[kStatusNames[s]] = Round4(f.finalStatus[s]);
    l["final_status"] = status;
    l["target"] = {{"rate", Round4(band.rate)}, {"low", Round4(band.low)}, {"high", Round4(band.high)}, {"rest", band.rest}};
    l["flags"] = FlagKinds(flags, i);
    l["totals"] = TotalsJson(row.totals);
    levels.push_back(l);
  }
  j["levels"] = levels;
  Json list = Json::array();
  for (const DifficultyFlag& f : flags) {
    const DifficultyRow& row = table.rows[f.row];
    list.push_back({{"file", row.key.file}, {"number", row.key.number}, {"kind", FlagKindName(f.kind)}, {"message", f.message}});
  }
  j["flags"] = list;
  return j.dump(2) + "\n";
}

std::string TableCsv(const DifficultyTable& table, const DifficultyTarget& target) {
  const std::vector<DifficultyFlag> flags = TableFlags(table, target);
  std::string out =
      "number,file,name,players,first_attempt_pass_rate,pass_rate,mean_attempts,gave_up_rate,attempt_pass_rate,"
      "hazards_per_attempt,lowest_meter,seconds_per_attempt,seconds_per_player,hobo,poor,decent,rich,milionere,"
      "target_rate,band_low,band_high,rest,flags\n";
  auto number = [](double x) { return FormatNumber(Round4(x)); };
  // Puts a text cell in quotes and doubles the quotes inside it, so that a comma or quote in a
  // name does not split the cell: a "b" becomes "a ""b""".
  auto quoted = [](const std::string& text) {
    std::string q = "\"";
    for (const char c : text) {
      if (c == '"') q += '"';
      q += c;
    }
    q += '"';
    return q;
  };
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const DifficultyRow& row = table.rows[i];
    const LevelFigures f = FiguresOf(row.totals);
    const TargetBand band = BandAt(target, row.key.number);
    std::string kinds;
    // Semicolons keep several kinds in one unquoted cell.
    for (const std::string& k : FlagKinds(flags, i)) {
      if (!kinds.empty()) kinds += ';';
      kinds += k;
    }
    // The cells must follow the header's order: 13 here, then the five status shares, then the
    // five for target and flags, 23 columns in all.
    std::vector<std::string> cells = {std::to_string(row.key.number), quoted(row.key.file), quoted(row.name),
                                      std::to_string(row.totals.players), number(f.firstAttemptPassRate),
                                      number(f.passRate), f.meanAttempts ? number(*f.meanAttempts) : std::string(),
                                      number(f.gaveUpRate), number(f.attemptPassRate), number(f.hazardsPerAttempt),
                                      number(f.lowestMeter), number(f.secondsPerAttempt), number(f.secondsPerPlayer)};
    for (const double share : f.finalStatus) cells.push_back(number(share));
    for (const std::string& cell : {number(band.rate), number(band.low), number(band.high),
                                    std::string(band.rest ? "yes" : "no"), kinds}) {
      cells.push_back(cell);
    }
    for (size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) out += ',';
      out += cells[c];
    }
    out += '\n';
  }
  return out;
}

std::string TableText(const DifficultyTable& table, const DifficultyTarget& target) {
  const std::vector<DifficultyFlag> flags = TableFlags(table, target);
  std::string out;
  char line[512];
  // The widths here must match those of the row format below. A percentage column counts its sign:
  // %8s in the header stands over %7.1f%% in a row.
  std::snprintf(line, sizeof line, "%5s %-10s %-20s %8s %8s %7s %7s %6s  %-19s %7s %7s  %-11s %s\n", "level", "file",
                "name", "1st try", "attempts", "gave up", "hazards", "lowest", "final H/P/D/R/M %", "s/try", "s/player",
                "target", "flags");
  out += line;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const DifficultyRow& row = table.rows[i];
    const LevelFigures f = FiguresOf(row.totals);
    const TargetBand band = BandAt(target, row.key.number);
    char status[64];
    // Five shares of three characters and four slashes make 19, the width of the status column.
    // Each share is rounded by itself, so a row need not add up to 100.
    std::snprintf(status, sizeof status, "%3.0f/%3.0f/%3.0f/%3.0f/%3.0f", f.finalStatus[0] * 100, f.finalStatus[1] * 100,
                  f.finalStatus[2] * 100, f.finalStatus[3] * 100, f.finalStatus[4] * 100);
    char attempts[16] = "-";
    if (f.meanAttempts) std::snprintf(attempts, sizeof attempts, "%.2f", *f.meanAttempts);
    char bandText[32];
    // The r marks a rest level, whose band is already raised: 0.70-0.90r.
    std::snprintf(bandText, sizeof bandText, "%.2f-%.2f%s", band.low, band.high, band.rest ? "r" : "");
    std::string kinds;
    for (const std::string& k : FlagKinds(flags, i)) {
      if (!kinds.empty()) kinds += ", ";
      kinds += k;
    }
    std::snprintf(line, sizeof line, "%5d %-10s %-20s %7.1f%% %8s %6.1f%% %7.2f %6.2f  %-19s %7.1f %7.1f  %-11s %s\n",
                  row.key.number, Printable(row.key.file, 10).c_str(), Printable(row.name, 20).c_str(),
                  f.firstAttemptPassRate * 100, attempts, f.gaveUpRate * 100, f.hazardsPerAttempt, f.lowestMeter, status,
                  f.secondsPerAttempt, f.secondsPerPlayer, bandText, kinds.c_str());
    out += line;
  }
  for (const DifficultyFlag& f : flags) out += "flag: " + f.message + "\n";
  return out;
}

// Reads settings and sums into a table, with every check writing to the same error string. A table
// with any error is dropped at the end, so a caller does not see one that is half read.
std::optional<DifficultyTable> ReadTableJson(std::string_view text, const std::string& file, std::string& error) {
  error.clear();
  const std::optional<Json> j = ParseToolJson(text, file, error);
  if (!j) return std::nullopt;
  DifficultyTable t;
  JsonFields top(*j, file + ": ", error);
  long long format = 0, players = 0;
  top.Integer("format", 1, 1, format);
  if (top.Integer("players", 1, 100000000, players)) t.players = static_cast<int>(players);
  if (error.empty()) {
    const auto seed = j->find("seed");  // the whole 64-bit range, beyond what Integer reads
    // Negative and fractional seeds are refused, and so is a number above the 64-bit range, which
    // the parser holds as floating point.
    if (seed == j->end() || !seed->is_number_unsigned()) {
      top.Fail("seed", "expected a whole number from 0 to 18446744073709551615");
    } else {
      t.seed = seed->get<uint64_t>();
    }
  }
  if (const Json* shard = top.Object("shard", false)) {
    JsonFields s(*shard, top.Inside("shard"), error);
    long long index = 0, count = 0;
    // The count is read before the index because it is the index's upper limit: with a count of 4
    // the index may be 1 to 4. If the count could not be read, the limit falls back to 1 so that
    // the range stays valid.
    s.Integer("count", 1, 100000, count);
    s.Integer("index", 1, count > 0 ? count : 1, index);
    s.OnlyThese({"index", "count"});
    t.shard = static_cast<int>(index);
    t.shards = static_cast<int>(count);
  }
  for (const char* key : {"population", "target"}) {
    if (const Json* object = top.Object(key)) {
      JsonFields o(*object, top.Inside(key), error);
      const bool population = std::string_view(key) == "population";
      o.Text("file", population ? t.populationFile : t.targetFile);
      o.Text("digest", population ? t.populationDigest : t.targetDigest);
      o.OnlyThese({"file", "digest"});
    }
  }
  // The derived figures in a level are passed over without complaint, while the totals accept no
  // unknown keys. Reading stops at the first level with an error.
  if (const Json* levels = top.List("levels")) {
    for (size_t i = 0; i < levels->size() && error.empty(); ++i) {
      JsonFields l((*levels)[i], file + ": levels[" + std::to_string(i) + "].", error);
      DifficultyRow row;
      long long number = 0;
      l.Text("file", row.key.file);
      if (l.Integer("number", 0, 1000000, number)) row.key.number = static_cast<int>(number);
      l.Text("name", row.name);
      l.Text("digest", row.digest);
      ReadTotals(l, row.totals, error);
      t.rows.push_back(row);
    }
  }
  // The entries are not used, since the flags are computed again from the sums when the table is
  // written.
  top.List("flags");
  if (!error.empty()) return std::nullopt;
  return t;
}

// Takes the first shard as the reference, checks the others against it while adding their sums,
// then checks that the set is complete. A whole run given alone passes as shard 1 of 1.
std::optional<DifficultyTable> MergeShards(const std::vector<DifficultyTable>& shards, const std::vector<std::string>& files,
                                           std::string& error) {
  if (shards.empty()) {
    error = "nothing to merge";
    return std::nullopt;
  }
  const DifficultyTable& first = shards.front();
  DifficultyTable merged = first;
  merged.shard = merged.shards = 1;
  // The loop below adds the first shard too, so the copied sums must start at zero. Otherwise two
  // shards of 500 players would give 1500 instead of 1000.
  for (DifficultyRow& row : merged.rows) row.totals = {};
  std::set<int> seen;
  for (size_t s = 0; s < shards.size(); ++s) {
    const DifficultyTable& t = shards[s];
    const std::string who = s < files.size() ? files[s] : "shard " + std::to_string(s + 1);
    auto differs = [&](const std::string& what) {
      error = who + ": " + what + " differs from " + (files.empty() ? "the first shard" : files.front());
      return std::nullopt;
    };
    // This is the player count of the whole run, the same in its shards, so it is compared and not
    // added up.
    if (t.players != first.players) return differs("the number of players");
    if (t.seed != first.seed) return differs("the seed");
    if (t.shards != first.shards) return differs("the number of shards");
    // Digests are compared and not paths, so shards made from copies of the same file in different
    // folders still merge. The result keeps the first shard's paths.
    if (t.populationDigest != first.populationDigest) return differs("the population");
    if (t.targetDigest != first.targetDigest) return differs("the target");
    // Must come before the loop, which uses the same index for the rows of this shard, the first
    // one and the result.
    if (t.rows.size() != first.rows.size()) return differs("the list of levels");
    for (size_t i = 0; i < t.rows.size(); ++i) {
      const DifficultyRow &a = t.rows[i], &b = first.rows[i];
      if (a.key.file != b.key.file || a.key.number != b.key.number || a.digest != b.digest) {
        return differs("level " + a.key.file);
      }
      merged.rows[i].totals.Add(a.totals);
    }
    if (!seen.insert(t.shard).second) {
      error = who + ": shard " + std::to_string(t.shard) + " of " + std::to_string(t.shards) + " is given twice";
      return std::nullopt;
    }
  }
  // The numbers in the set are distinct and, as read from files, lie between 1 and the count, so
  // an equal size means a complete set. With 1, 2 and 4 of 4 the message names 3.
  if (static_cast<int>(seen.size()) != first.shards) {
    std::string missing;
    for (int k = 1; k <= first.shards; ++k) {
      if (seen.count(k)) continue;
      if (!missing.empty()) missing += ", ";
      missing += std::to_string(k);
    }
    error = "shards missing: " + missing + " of " + std::to_string(first.shards);
    return std::nullopt;
  }
  return merged;
}
