// The difficulty target and the flags of a curve.
#include "app/difficulty/difficulty_target.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/json_fields.h"
#include "app/skill_profile.h"

// Reads the difficulty target, works out the band for a level number and flags the places where a
// measured curve leaves it. ReadDifficultyTarget's checks carry the rest: at least one point,
// strictly rising levels and a rest interval of 1 or more are what let BandAt and IsRestLevel
// index and divide without tests of their own. A target built in code must keep the same rules.
// FlagCurve combines BandAt with IntervalOf. Rest levels starting at 5 and repeating every 5 are
// 5, 10, 15 and so on, and a first level of 0 turns them off.
bool IsRestLevel(const DifficultyTarget& target, int level) {
  return target.restFirst > 0 && level >= target.restFirst && (level - target.restFirst) % target.restEvery == 0;
}

// Interpolates between the two points around the level. With 0.9 at level 1 and 0.7 at level 11,
// level 6 is halfway and gets 0.8. A target with one point gives its rate for any level.
TargetBand BandAt(const DifficultyTarget& target, int level) {
  const auto& points = target.passRate;
  double rate = points.front().rate;
  if (level >= points.back().level) {
    rate = points.back().rate;
  } else {
    for (size_t i = 1; i < points.size(); ++i) {
      if (level <= points[i].level) {
        const DifficultyTarget::Point a = points[i - 1], b = points[i];
        // The cast keeps the division from being done in integers, and the clamp gives levels
        // before the first point that point's rate.
        const double t = std::clamp(static_cast<double>(level - a.level) / (b.level - a.level), 0.0, 1.0);
        rate = a.rate + (b.rate - a.rate) * t;
        break;
      }
    }
  }
  TargetBand band;
  band.rest = IsRestLevel(target, level);
  // The raise for a rest level comes before the edges are set, so the band moves with it. With
  // 0.95 raised by 0.1 and a width of 0.2, the rate stops at 1.0 and the band is 0.9 to 1.0.
  band.rate = std::min(1.0, rate + (band.rest ? target.restEasier : 0.0));
  band.low = std::max(0.0, band.rate - target.bandWidth / 2);
  band.high = std::min(1.0, band.rate + target.bandWidth / 2);
  return band;
}

std::optional<DifficultyTarget> ReadDifficultyTarget(std::string_view text, const std::string& file, std::string& error) {
  error.clear();
  const std::optional<Json> j = ParseToolJson(text, file, error);
  if (!j) return std::nullopt;
  DifficultyTarget t;
  JsonFields top(*j, file + ": ", error);
  long long format = 0;
  top.Integer("format", 1, 1, format);
  top.Text("note", t.note, false);
  if (const Json* list = top.List("passRate")) {
    if (list->empty()) top.Fail("passRate", "needs at least one point");
    for (size_t i = 0; i < list->size() && error.empty(); ++i) {
      const std::string where = file + ": passRate[" + std::to_string(i) + "].";
      JsonFields point((*list)[i], where, error);
      long long level = 0;
      double rate = 0;
      point.Integer("level", 1, 100000, level);
      point.Number("rate", 0, 1, rate);
      point.OnlyThese({"level", "rate"});
      // Equal levels are refused as well as falling ones, since BandAt divides by the gap between
      // two points.
      if (error.empty() && !t.passRate.empty() && level <= t.passRate.back().level) {
        point.Fail("level", std::to_string(level) + " does not follow " + std::to_string(t.passRate.back().level));
      }
      t.passRate.push_back({static_cast<int>(level), rate});
    }
  }
  top.Number("bandWidth", 0, 1, t.bandWidth);
  // Without this object restFirst stays 0 and there are no rest levels.
  if (const Json* rest = top.Object("rest", false)) {
    JsonFields r(*rest, top.Inside("rest"), error);
    long long first = 0, every = 5;
    r.Integer("first", 1, 100000, first);
    r.Integer("every", 1, 1000, every);
    r.Number("easier", 0, 1, t.restEasier);
    r.OnlyThese({"first", "every", "easier"});
    t.restFirst = static_cast<int>(first);
    t.restEvery = static_cast<int>(every);
  }
  top.Number("spike", 0, 1, t.spike);
  top.OnlyThese({"format", "note", "passRate", "bandWidth", "rest", "spike"});
  if (!error.empty()) return std::nullopt;
  return t;
}

std::optional<DifficultyTarget> ReadDifficultyTargetFile(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadToolFile(path, 1 << 20, error);
  if (!text) return std::nullopt;
  return ReadDifficultyTarget(*text, path, error);
}

std::string DefaultTargetFile() { return DifficultyFolder() + "/target.json"; }

// These words go into the JSON, CSV and text tables, so changing one changes the output formats.
const char* FlagKindName(DifficultyFlag::Kind kind) {
  switch (kind) {
    case DifficultyFlag::Kind::BelowBand: return "below band";
    case DifficultyFlag::Kind::AboveBand: return "above band";
    case DifficultyFlag::Kind::Spike: return "spike";
    case DifficultyFlag::Kind::Dip: return "dip";
  }
  return "";
}

// Without players the interval is the full 0 to 1, which can raise no band flag. 50 of 100 gives
// about 0.40 to 0.60. Even 0 of 10 keeps some width, about 0 to 0.28, where a plain standard error
// would be zero.
RateInterval IntervalOf(long long passed, long long players) {
  if (players <= 0) return {0, 1};
  const double n = static_cast<double>(players), p = static_cast<double>(passed) / n, z = 1.96;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Works in two passes, because a row is compared with the row after it as well as the one before.
// Points must come in rising level order.
std::vector<DifficultyFlag> FlagCurve(const DifficultyTarget& target, const std::vector<CurvePoint>& points) {
  std::vector<DifficultyFlag> flags;
  const size_t n = points.size();
  std::vector<double> rate(n), off(n), spread(n);  // off: above the target is positive
  for (size_t i = 0; i < n; ++i) {
    const CurvePoint& c = points[i];
    rate[i] = c.players > 0 ? static_cast<double>(c.passedFirst) / static_cast<double>(c.players) : 0;
    off[i] = rate[i] - BandAt(target, c.level).rate;
    const RateInterval interval = IntervalOf(c.passedFirst, c.players);
    spread[i] = (interval.high - interval.low) / 2 / 1.96;  // about one standard error
  }
  char text[256];
  for (size_t i = 0; i < n; ++i) {
    const CurvePoint& c = points[i];
    const TargetBand band = BandAt(target, c.level);
    const RateInterval interval = IntervalOf(c.passedFirst, c.players);
    // The whole interval must lie outside the band: a measured 0.40 to 0.60 against a band of 0.55
    // to 0.75 is not flagged.
    if (interval.high < band.low || interval.low > band.high) {
      const bool below = interval.high < band.low;
      std::snprintf(text, sizeof text, "%s: first-attempt pass rate %.2f (%.2f-%.2f) is %s the band %.2f-%.2f of level %d%s",
                    c.name.c_str(), rate[i], interval.low, interval.high, below ? "below" : "above", band.low, band.high,
                    c.level, band.rest ? " (a rest level)" : "");
      flags.push_back({i, below ? DifficultyFlag::Kind::BelowBand : DifficultyFlag::Kind::AboveBand, text});
    }
    // A spike stands below each neighbour by more than `spike`, a dip above each.
    double below = 1e9, above = 1e9;
    bool any = false;
    for (const size_t j : {i - 1, i + 1}) {
      if (j >= n) continue;  // i - 1 wraps round for the first row
      // The errors of both rates combine as the root of the sum of squares. With 0.02 each the
      // margin is about 0.055, so a level 0.25 below its neighbours still counts as 0.195 below,
      // more than a limit of 0.15.
      const double margin = 1.96 * std::sqrt(spread[i] * spread[i] + spread[j] * spread[j]);
      // Taking the minimum means the level must stand out from each neighbour it has, not just
      // one. The first and last rows have one.
      below = std::min(below, off[j] - off[i] - margin);
      above = std::min(above, off[i] - off[j] - margin);
      any = true;
    }
    // A lone row has nothing to compare with. A spike and a dip cannot both hold, since the two
    // values have opposite differences and both lose the margin.
    if (!any || (below <= target.spike && above <= target.spike)) continue;
    const bool spike = below > target.spike;
    std::snprintf(text, sizeof text, "%s: a %s, at least %.2f %s than its neighbours against the target", c.name.c_str(),
                  spike ? "spike" : "dip", spike ? below : above, spike ? "harder" : "easier");
    flags.push_back({i, spike ? DifficultyFlag::Kind::Spike : DifficultyFlag::Kind::Dip, text});
  }
  return flags;
}
