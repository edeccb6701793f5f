// The headless runner: the game without a window, a fixed 1/60 s clock, progress on stdout.
#pragma once

#include "app/options.h"

class KeyValueStore;

// Runs the game headless; returns the process exit code.
int RunHeadless(const Options& options, KeyValueStore& store);
