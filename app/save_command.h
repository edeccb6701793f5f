// `cashlane save show` and `cashlane save reset --yes`: the stored save document, from outside
// the game.
#pragma once

#include "app/options.h"

// Runs the save subcommand chosen in `options`; returns the process exit code.
int RunSaveCommand(const Options& options);
