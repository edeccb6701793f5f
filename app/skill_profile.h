// Skill profiles of the human pilot and the population they are drawn from. A profile holds a
// person's limits at the game (how late they react, how far ahead they look, how their finger
// strays); a population gives every player a skill from 0 to 1, drawn from a normal
// distribution, and the player's profile lies that far from the novice's profile towards the
// expert's, field by field. content/difficulty/players.json is the shipped population;
// docs/difficulty.md documents the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SkillProfile {
  double reactionSeconds = 0.3;   // from seeing the road to the finger acting on it
  double lookAhead = 12;          // units of road ahead taken in (the runner does 5 a second)
  double sideSpeed = 5;           // sideways units per second of the fastest drag
  double steerGain = 6;           // sideways units per second per unit between runner and aim
  double aimTolerance = 0.25;     // how near its aim the runner must be for the finger to rest
  double aimWobble = 0.2;         // units: how far the aim strays (a slow random wander)
  double speedNoise = 0.25;       // share by which a drag's speed strays, frame to frame
  double overshootSeconds = 0.1;  // how long a drag goes on once the aim is reached
  double driftPixels = 1;         // pixels a resting finger wanders per frame
  double lapsesPerMinute = 2;     // moments of looking away (perception stands still)
  double lapseSeconds = 0.6;      // the mean length of one
  double greed = 0.1;             // share of the run in which money beats caution
  double clearance = 0.25;        // units kept between the runner and a hazard
};

struct Population {
  std::string name = "players";
  std::string note;
  double skillMean = 0.5;  // a player's skill: normal with this mean and spread, clamped to 0..1
  double skillSpread = 0.2;
  SkillProfile novice;     // the profile at skill 0
  SkillProfile expert;     // the profile at skill 1
  double learning = 0.05;  // skill gained with each retry of a level (up to 1)
  int attemptLimit = 10;   // attempts a player gives a level at most
  double quitAfterFail = 0.1;  // chance of giving the level up after each failed attempt
};

// The profile at a skill (clamped to 0..1).
SkillProfile ProfileAt(const Population& population, double skill);
// The skill of player `player` (0, 1, ...) of a run with `seed`.
double PlayerSkill(const Population& population, uint64_t seed, uint64_t player);
// A player's skill on its `attempt`-th attempt at a level (1 for the first), with what the
// retries taught.
double AttemptSkill(const Population& population, double skill, int attempt);

// Reading and writing the population file. A broken file gets one message naming the file and
// the field: "players.json: novice.reactionSeconds: -1 is below 0".
std::optional<Population> ReadPopulation(std::string_view text, const std::string& file, std::string& error);
std::optional<Population> ReadPopulationFile(const std::string& path, std::string& error);
std::string PopulationText(const Population& population);

// content/difficulty of the source tree: the population and the target band files.
std::string DifficultyFolder();
std::string DefaultPopulationFile();
