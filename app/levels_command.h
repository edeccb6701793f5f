// `cashlane levels check [FILES]` and `cashlane levels stats [FILES]`: the level files' checker
// and the balancing table. Without FILES both take every file of the level folder.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "content/level_folder.h"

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

// The game's levels at start-up, from `folder` ("" the level folder of this build): a broken file
// is left out, its message in `levels->errors` (for the log, once it is open). False, with one
// line naming the first reason, when no level is left.
bool LoadGameLevels(const std::string& folder, std::shared_ptr<const LevelList>& levels, std::string& error);
