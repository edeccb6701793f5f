// What the analytics events tell the calibration: per level number the completed and failed
// attempts, and every player's way through the levels (the failed attempts at each level, and
// whether one after them won). The events carry no name of a player: a file is one device's,
// and where its level counter goes back, the events of another device (or a new start) begin.
// The events the simulated players would send are written here too.
#pragma once

#include <string>
#include <vector>

#include "app/difficulty/difficulty_estimate.h"

// What the events say about one level number (Level_N): N counts the levels completed before,
// so it is the N-th level the game plays, the level at index (N - 1) modulo the level count.
struct ObservedLevel {
  int number = 0;            // N
  long long completions = 0;
  long long failures = 0;
};

// One player's goes at one level number: the attempts that failed, then whether one won.
struct LevelGo {
  int number = 0;
  int failures = 0;
  bool passed = false;
  auto operator<=>(const LevelGo&) const = default;
};

// The players who went the same way through the levels, counted once.
struct PlayerPath {
  std::vector<LevelGo> goes;  // by level number, rising
  long long players = 0;
};

struct Observations {
  std::vector<ObservedLevel> levels;  // by number, only those with a completion or a failure
  std::vector<PlayerPath> paths;      // every player's way, identical ways counted together
  long long players = 0;
  size_t unreadableLines = 0;
  size_t otherNames = 0;              // levels not named Level_N
};

// Reads and adds up the events files. False, with a message, when one cannot be read.
bool ReadObservations(const std::vector<std::string>& files, Observations& out, std::string& error);

// Per level number 1.. (the levels in order), the completions and failures of the players whose
// goes are in `records` (by level, then player), each following the levels in order until it
// gives one up: what their analytics events would count.
std::vector<ObservedLevel> FunnelCounts(const std::vector<std::vector<PlayerOnLevel>>& records);

// Writes the analytics events of those players to `path`, through the game's own analytics
// facade and events file: per attempt a start and a completion or a failure, as Level_N; each
// player starts with a counter of its own, as a new device does.
bool WriteFunnelEvents(const std::string& path, const std::vector<std::vector<PlayerOnLevel>>& records,
                       std::string& error);
