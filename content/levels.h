// The levels of the game, in play order: one template per level file (content/levels/*.json).
#pragma once

#include <vector>

#include "content/game_environment.h"
#include "platform/core/scene.h"

// The environment's levels, or those of the level folder when it brings none (each broken file
// is left out with an error line in the log).
std::vector<SceneTemplate> LevelTemplates(const GameEnvironment& env);
