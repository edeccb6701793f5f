// `cashlane levels check [FILES]` and `cashlane levels stats [FILES]`: the level files' checker
// and the balancing table. Without FILES both take every file of the level folder.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

struct LevelsCommand {
  CLI::App* levels = nullptr;
  CLI::App* check = nullptr;
  CLI::App* stats = nullptr;
  std::vector<std::string> files;

  bool chosen() const { return levels && levels->parsed(); }
};

// Adds the subcommands to the program's command line; the result must outlive parsing.
void AddLevelsCommand(CLI::App& app, LevelsCommand& command);
// Runs the chosen one; returns the exit code (1 when a file is broken).
int RunLevelsCommand(const LevelsCommand& command);
