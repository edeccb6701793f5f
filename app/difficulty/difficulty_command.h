// `cashlane levels difficulty [FILES]`: how hard each level is for people, played by simulated
// players of a population, with the target band, the flags and the curve picture; and
// `cashlane levels difficulty merge SHARDS`: the table of a run played in shards. With
// --calibrate EVENTS the population's skill is first fitted to real players' analytics events.
// docs/difficulty.md documents both.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct DifficultyCommand {
  CLI::App* difficulty = nullptr;
  CLI::App* merge = nullptr;
  std::vector<std::string> files;   // level files ("" every file of the level folder)
  std::vector<std::string> shards;  // merge: the shards' difficulty.json files
  int players = 200;
  uint64_t seed = 1;
  int threads = 0;                  // 0: every core
  std::string shard;                // "K/N"
  std::string out;                  // folder for difficulty.csv, difficulty.json, curve.png
  std::string population, target;   // files ("" the shipped ones)
  std::vector<std::string> calibrate;  // events files to fit the population's skill to
  int responseAttempts = 48;           // calibration: attempts per level and skill step
  std::string writeEvents;             // file for the analytics events of the run's players
  std::string skill;                   // "MEAN,SPREAD" instead of the population file's
  bool strict = false;

  bool chosen() const { return difficulty && difficulty->parsed(); }
};

// Adds the subcommands under `levels`; the result must outlive parsing.
void AddDifficultyCommand(CLI::App& levels, DifficultyCommand& command);
// Runs it; returns the exit code: 0, 1 for a flag under --strict, 2 for input it cannot use.
int RunDifficultyCommand(const DifficultyCommand& command);
