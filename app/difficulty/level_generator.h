// LevelGenerator: new levels that continue the difficulty curve. For each level number it
// designs candidates (level_design.h) and keeps the first one that reads back from its own text,
// is won by the play pilot in 30 to 60 s, is lost by the reckless pilot, whose simulated
// first-attempt pass rate lies within the target's band (content/difficulty/target.json), closer
// to the target than the band's edges (`tolerance`), so that the curve has no spikes or dips,
// and that does not leave too many of its players Hobo nor too few Rich (the wealth rule). A
// level in the band that breaks the wealth rule is too stingy: the next course is harder and its
// balance gentler.
// A course (a layout from one seed) is tried at several harshnesses of its balance values: the
// players steer the same way whatever the values, so the pass rate only falls as they grow
// harsher, and a search along that one number finds the band. When a course cannot reach it,
// the next one comes from another seed at a difficulty moved towards the target. A candidate
// that fails is never kept. The judge that plays the candidates is given, so that tests can
// stand in for it. docs/levels.md describes it.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/difficulty/difficulty_target.h"
#include "app/skill_profile.h"
#include "content/level_data.h"

// How a candidate did.
struct Verdict {
  enum class Fault {
    None,
    Course,    // the play pilot did not win in 30 to 60 s: the balance cannot mend that
    Reckless,  // the reckless pilot did not lose: too easy
    Other,     // the level could not be measured
  };
  Fault fault = Fault::None;
  std::string failure;   // what went wrong, for the progress lines ("" when nothing did)
  double passRate = -1;  // simulated first-attempt pass rate, -1 when not measured
  double seconds = 0;    // the play pilot's time
  // Shares of the simulated players by the wealth status they ended in (their last attempt), -1
  // when not measured: the Hobos, and the Rich and Millionaires together.
  double hoboShare = -1, wealthyShare = -1;
};
// Judges a candidate that is to be the file `file` ("17.json": its name seeds the players), for
// the pass rates from `low` to `high`.
using Judge = std::function<Verdict(const LevelData& level, const std::string& file, double low, double high)>;

struct GeneratedLevel {
  int number = 0;
  std::string file;     // the path it goes to
  std::string text;     // the file's text
  LevelData level;      // as read back from the text
  TargetBand band;
  Verdict verdict;
  float difficulty = 0, harshness = 0;
  int candidates = 0;   // judged for this number, this one included
  int courses = 0;      // courses (seeds) designed for this number, this one's included
};

struct GenerateRequest {
  int count = 0;
  int first = 17;                    // the first level's number (its file is "17.json")
  uint64_t seed = 1;
  std::string folder;                // where the files go
  DifficultyTarget target;
  double tolerance = 0.04;           // how far from the target rate a kept level may be
  // The wealth rule: a kept level leaves at most this share of its players Hobo, and at least
  // this share Rich or Millionaire (the hand-made levels leave 0 to 38 % Hobo and 20 to 80 % Rich
  // or better), so that it is hard through its hazards rather than by keeping its players broke.
  double maxHoboShare = 0.4;
  double minWealthyShare = 0.15;
  int maxCandidates = 40;            // per level, before the generator gives up
  int harshnessSteps = 6;            // candidates of one course before the next course
  std::set<std::string> takenNames;  // names of other levels, not given again
  std::function<void(const std::string&)> progress;  // one line per candidate, if set
};

// The file name of a level number: two digits at least ("07.json", "17.json", "120.json").
std::string LevelFileName(int number);
// Whether a level file's note says the generator wrote it.
bool IsGeneratedNote(const std::string& note);

// Designs and judges candidates for level `number` until one passes; false with `error` when
// none of `maxCandidates` did. The level depends only on the request's seed, target and
// tolerance and on its number, not on the levels before it.
bool GenerateLevel(const GenerateRequest& request, int number, const Judge& judge, GeneratedLevel& out,
                   std::string& error);
// The levels `first` to `first + count - 1` in turn; when no candidate passes for one, `error`
// says which and the levels made before it are returned.
std::vector<GeneratedLevel> GenerateLevels(const GenerateRequest& request, const Judge& judge, std::string& error);

// Why the files of `count` levels from `first` cannot be written to `folder` ("" when they can):
// the folder is missing, or one of the files exists (an authored level, a generated one, anything
// else: the generator never overwrites a file).
std::string RefusalToWrite(const std::string& folder, int first, int count);
// Writes a level's file: a temporary file, then linked to its name, which fails when a file of
// that name has come meanwhile; false with `error` when it cannot be written.
bool WriteGeneratedLevel(const GeneratedLevel& level, std::string& error);

// The game's judge: the play pilot wins in 30 to 60 s, the reckless pilot loses, and `players`
// simulated players of `population` (seed `seed`) give the first-attempt pass rate; a fifth of
// them first, whose rate, when it is far from the range asked for, is the answer.
Judge GameJudge(const Population& population, int players, uint64_t seed);
