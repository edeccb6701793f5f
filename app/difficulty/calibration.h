// Calibrating the population with real players: the analytics events tell, per level, the
// attempts that were completed and failed, and each player's way through the levels; the
// population's skill distribution (its mean and spread) is fitted so that the simulated players
// would most likely have played as the players did.
//
// The fit does not play the population again for every guess. It first measures each played
// level's pass chance at skills 0, 0.05, ... 1 (the response of the level). A player's way (the
// failed attempts at each level, and the win after them) then has a chance at every skill, each
// retry playing with the skill the retries taught; a population gives each way the chance
// averaged over its skills, and the skill mean and spread under which the players' ways are most
// likely win. The attempt pass rates per level show the fit: a population followed through the
// levels in order (a player reaches a level when it passed every one before it, tries it until it
// passes, gives up or reaches the attempt limit). docs/difficulty.md describes the procedure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/difficulty/calibration_events.h"
#include "app/difficulty/difficulty_estimate.h"
#include "app/skill_profile.h"
#include "content/level_data.h"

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
  // Standard errors from the likelihood's curvature at the fit (what the players' ways can tell;
  // the measured responses' own noise comes on top); 0 when the fit lies at a bound.
  double meanError = 0, spreadError = 0;
};
// The skill mean and spread under which the observed players' ways are most likely.
SkillFit FitSkill(const Population& start, const std::vector<Response>& responses, const Observations& observed);
