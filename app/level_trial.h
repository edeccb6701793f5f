// A level trial: one level played headless from its start to its end by the course pilot, with
// what happened on the way. `cashlane levels stats` and the level benchmarks run them.
#pragma once

#include <functional>
#include <string>

#include "app/course_pilot.h"
#include "content/level_data.h"

class Engine;

struct TrialResult {
  std::string outcome = "timeout";  // "won", "lost" or "timeout"
  double seconds = 0;               // game time from the start of the run to its end
  int money = 0;                    // money items taken
  int gates = 0;                    // good gates taken
  int hazards = 0;                  // red gates, obstacles, enemies and casinos touched
  long frames = 0;                  // frames stepped, start-up included
  double gameSeconds = 0;           // game time stepped, start-up included
  float lowestMeter = 1;            // the money meter's lowest fill, from the start of the run on
  int finalStatus = 0;              // the wealth status (StatusPlayer) when the trial ended
};

// What runs before each frame of a trial: the pilot's own step unless a caller wraps it (to
// time it, or to change the course while the run goes on).
using TrialStep = std::function<void(CoursePilot& pilot, Engine& engine)>;

// Plays `level` in a fresh engine with an in-memory store, stepping 1/60 s frames until the
// level is won or lost or `maxSeconds` of game time have passed.
TrialResult RunLevelTrial(const LevelData& level, CoursePilot::Style style, double maxSeconds = 180,
                          const TrialStep& step = {});
// The same with a pilot of the caller's (a fresh one: a pilot follows one run).
TrialResult RunLevelTrial(const LevelData& level, CoursePilot& pilot, double maxSeconds = 180, const TrialStep& step = {});
