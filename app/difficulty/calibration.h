// Calibrating the population with real players: the analytics events count, per level, the
// attempts that were completed and failed; the population's skill distribution (its mean and
// spread) is fitted so that the simulated players' attempt pass rates on those levels match.
//
// The fit does not play the population again for every guess. It first measures each played
// level's pass chance at skills 0, 0.05, ... 1 (the response of the level), then follows a
// population through the levels in order as the events do, by numbers: a player reaches a level
// when it passed every one before it, tries it until it passes, gives up or reaches the attempt
// limit, and each retry plays with the skill the retries taught. The skill mean and spread with
// the most likely observed counts win. docs/difficulty.md describes the whole procedure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/difficulty/difficulty_estimate.h"
#include "app/skill_profile.h"
#include "content/level_data.h"

// What the events say about one level number (Level_N): N counts the levels completed before,
// so it is the N-th level the game plays, the level at index (N - 1) modulo the level count.
struct ObservedLevel {
  int number = 0;            // N
  long long completions = 0;
  long long failures = 0;
};

struct Observations {
  std::vector<ObservedLevel> levels;  // by number, only those with a completion or a failure
  size_t unreadableLines = 0;
  size_t otherNames = 0;              // levels not named Level_N
};

// Reads and adds up the events files. False, with a message, when one cannot be read.
bool ReadObservations(const std::vector<std::string>& files, Observations& out, std::string& error);

// A level's pass chance on a first attempt at skill 0, 1/steps, 2/steps ... 1.
using Response = std::vector<double>;
inline constexpr int kResponseSteps = 20;
double PassChanceAt(const Response& response, double skill);
// Makes a measured response rise with skill, as a level's pass chance does (neighbours that
// disagree by chance are pooled).
void MakeRising(Response& response);

// Measures the responses of `levels` with `attempts` attempts at each skill step, on `workers`
// processes. Attempt seeds come from `seed`, the level's file name, the step and the attempt.
bool MeasureResponses(const std::vector<LevelData>& levels, const Population& population, int attempts, uint64_t seed,
                      int workers, std::vector<Response>& out, std::string& error);

// Per level number 1..numbers, the attempt pass rate of `population` (its skill mean and spread,
// its learning and attempts) following the levels in order; level number n plays
// responses[(n - 1) % responses.size()].
std::vector<double> FunnelPassRates(const Population& population, const std::vector<Response>& responses, int numbers);

struct SkillFit {
  double mean = 0, spread = 0;
  double logLikelihood = 0;
};
// The skill mean and spread under which the observed counts are most likely.
SkillFit FitSkill(const Population& start, const std::vector<Response>& responses, const Observations& observed);

// Per level number 1.. (the levels in order), the completions and failures of the players whose
// goes are in `records` (by level, then player), each following the levels in order until it
// gives one up: what their analytics events would count.
std::vector<ObservedLevel> FunnelCounts(const std::vector<std::vector<PlayerOnLevel>>& records);

// Writes the analytics events of those players to `path`, through the game's own analytics
// facade and events file: per attempt a start and a completion or a failure, as Level_N; each
// player starts with a counter of its own, as a new device does.
bool WriteFunnelEvents(const std::string& path, const std::vector<std::vector<PlayerOnLevel>>& records,
                       std::string& error);
