// `cashlane levels generate --count N [--first 17] [--seed S]`: writes new level files that
// continue the difficulty curve (level_generator.h). A file that exists is never overwritten.
// docs/levels.md documents it.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

struct GenerateCommand {
  CLI::App* generate = nullptr;
  int count = 0;
  int first = 17;
  uint64_t seed = 1;
  std::string folder;                // "" the level folder of this build
  std::string population, target;    // files ("" the shipped ones)
  int players = 1000;                // simulated players per candidate
  double tolerance = 0.04;
  double maxHobo = 0.4, minRich = 0.15;  // the wealth rule (GenerateRequest)
  int tries = 40;                    // candidates per level before it gives up

  bool chosen() const { return generate && generate->parsed(); }
};

// Adds the subcommand under `levels`; the result must outlive parsing.
void AddGenerateCommand(CLI::App& levels, GenerateCommand& command);
// Runs it; returns the exit code: 0, 1 when a level could not be made or written (the levels
// before it are written), 2 for input it cannot use (a file there already, a broken population
// or target file).
int RunGenerateCommand(const GenerateCommand& command);
