// The game environment a run of the program starts from: its options and its store.
#pragma once

#include "app/options.h"
#include "content/game_environment.h"

// Everything but where dates come from (engineDateTime), which depends on the kind of run.
GameEnvironment RunEnvironment(const Options& options, KeyValueStore& store);
