// Estimating how hard levels are for people: every simulated player of a population plays a
// level with the human pilot (human_pilot.h) until it passes, gives up or reaches the attempt
// limit. Each attempt draws from a seed made of the run's seed, the level's file name, the
// player and the attempt, so a run gives the same figures on any number of workers or shards.
// docs/difficulty.md describes the figures and the give-up model.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/skill_profile.h"
#include "content/level_data.h"

struct EstimateSettings {
  int players = 200;           // players in the whole run (all shards)
  uint64_t seed = 1;
  int workers = 0;             // processes playing at once; 0: every core
  int shard = 1, shards = 1;   // this run plays the players p with p % shards == shard - 1
  double maxSeconds = 180;     // an attempt still running after this much game time fails
  std::function<void(size_t done, size_t total)> progress;  // players done, now and then
};

// One player's go at one level.
struct PlayerOnLevel {
  int32_t attempts = 0;
  int32_t passed = 0;            // 1 when an attempt won
  int32_t gaveUp = 0;            // 1 when the player stopped without passing
  int32_t timeouts = 0;          // attempts still running at the time limit
  int32_t hazards = 0;           // hazards touched, over all attempts
  int32_t finalStatus = 0;       // the wealth status at the end of the last attempt
  int64_t playFrames = 0;        // game time of the runs, in 1/60 s frames
  int64_t lowestMeterMicro = 0;  // the lowest meter of each attempt, in millionths, summed
};

inline constexpr int kStatusCount = 5;  // hobo, poor, decent, rich, milionere

// A level's figures as sums of whole numbers, so that the sums of shards are exactly the sums
// of one run.
struct LevelTotals {
  int64_t players = 0;
  int64_t passedFirst = 0;     // passed on the first attempt
  int64_t passed = 0;
  int64_t gaveUp = 0;
  int64_t attemptsToPass = 0;  // attempts of the players who passed
  int64_t attempts = 0;
  int64_t timeouts = 0;
  int64_t hazards = 0;
  int64_t playFrames = 0;
  int64_t lowestMeterMicro = 0;
  std::array<int64_t, kStatusCount> finalStatus{};  // players by the status their last attempt ended in

  void Add(const PlayerOnLevel& p);
  void Add(const LevelTotals& t);
};

// The figures people read, from the sums (an empty optional: nothing to divide by).
struct LevelFigures {
  double firstAttemptPassRate = 0;
  double passRate = 0;
  std::optional<double> meanAttempts;  // attempts to pass, of those who passed
  double gaveUpRate = 0;
  double attemptPassRate = 0;          // won attempts of all attempts
  double hazardsPerAttempt = 0;
  double lowestMeter = 0;              // mean over attempts
  double secondsPerAttempt = 0;
  double secondsPerPlayer = 0;
  std::array<double, kStatusCount> finalStatus{};  // shares of the players
};
LevelFigures FiguresOf(const LevelTotals& totals);

// The level as the tables name it: its file's name ("09.json") and its number in the game's
// order (the number its file name starts with; else its place in the list, from 1).
struct LevelKey {
  std::string file;
  int number = 0;
};
std::vector<LevelKey> KeysOf(const std::vector<LevelData>& levels);

// Plays one player's go at a level; `player` numbers the player in the whole run.
PlayerOnLevel PlayLevel(const LevelData& level, const std::string& levelFile, const Population& population,
                        uint64_t seed, uint64_t player, double maxSeconds = 180);
// The same at a given skill, seeded by `attemptSeed` (its attempts add 1, 2, ... to it).
PlayerOnLevel PlayLevelAtSkill(const LevelData& level, const Population& population, double skill,
                               uint64_t attemptSeed, double maxSeconds = 180);

// Every player of this shard on every level: `records`, when given, receives each player's go,
// level by level (levels.size() rows of the shard's players, in player order).
struct LevelEstimate {
  LevelKey key;
  std::string name;
  LevelTotals totals;
};
bool EstimateLevels(const std::vector<LevelData>& levels, const Population& population, const EstimateSettings& settings,
                    std::vector<LevelEstimate>& out, std::string& error,
                    std::vector<std::vector<PlayerOnLevel>>* records = nullptr);

// One level file's figures for a population and a seed (the generator's question): every core,
// no shards.
bool EstimateLevel(const LevelData& level, const std::string& levelFile, const Population& population, int players,
                   uint64_t seed, LevelEstimate& out, std::string& error);

// The players of the whole run that a shard plays, in order.
std::vector<uint64_t> ShardPlayers(const EstimateSettings& settings);
