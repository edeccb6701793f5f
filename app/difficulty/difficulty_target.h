// The designer's difficulty target: the first-attempt pass rate each level number should have,
// the band around it that still counts as on target, the rest levels (easier by design), and how
// far a level may stand out from its neighbours. content/difficulty/target.json is the shipped
// target; the level generator aims at the same file. docs/difficulty.md documents it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DifficultyTarget {
  struct Point {
    int level;
    double rate;
  };
  std::string note;
  std::vector<Point> passRate;  // by level number, rising numbers; straight lines between, flat beyond
  double bandWidth = 0.2;       // the band is the target rate plus or minus half of this
  int restFirst = 0;            // the first rest level (0: none), then one every `restEvery` levels
  int restEvery = 5;
  double restEasier = 0.1;      // a rest level's target rate is this much higher
  double spike = 0.15;          // how far a level may stand out from its neighbours
};

struct TargetBand {
  double rate, low, high;  // low and high clamped to 0..1
  bool rest;
};

bool IsRestLevel(const DifficultyTarget& target, int level);
TargetBand BandAt(const DifficultyTarget& target, int level);

std::optional<DifficultyTarget> ReadDifficultyTarget(std::string_view text, const std::string& file, std::string& error);
std::optional<DifficultyTarget> ReadDifficultyTargetFile(const std::string& path, std::string& error);
std::string DefaultTargetFile();

// What is wrong with a level's place on the curve.
struct DifficultyFlag {
  enum class Kind { BelowBand, AboveBand, Spike, Dip };
  size_t row;  // of the rates given
  Kind kind;
  std::string message;
};
const char* FlagKindName(DifficultyFlag::Kind kind);  // "below band", "above band", "spike", "dip"

// The 95% interval of a pass rate measured as `passed` of `players` (Wilson's score interval).
struct RateInterval {
  double low, high;
};
RateInterval IntervalOf(long long passed, long long players);

// The flags of a curve, row by row in rising level numbers: `passedFirst` of `players` passed
// each on the first attempt. A level is flagged when its rate is outside its band, and a spike
// (harder) or a dip (easier) when its distance from its target differs from its neighbours' by
// more than `spike`, so that a planned rest level is no dip; in both cases only when the
// difference holds beyond the rates' 95% intervals, so that a small population flags only what
// it has measured.
struct CurvePoint {
  int level;
  long long passedFirst, players;
  std::string name;  // for the message
};
std::vector<DifficultyFlag> FlagCurve(const DifficultyTarget& target, const std::vector<CurvePoint>& points);
