// `cashlane save show` and `cashlane save reset --yes`: the stored save document, from outside
// the game.
#pragma once

#include "app/options.h"

// Runs the save subcommand chosen in `options`; returns the process exit code.
int RunSaveCommand(const Options& options);
// `save reset` without --yes: says what it would remove; exit code 2. Opens and makes no file.
int ResetNeedsYes(const Options& options);
