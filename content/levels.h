// The level templates of the template level source, in play order. Placeholder courses (a road,
// its walls, a few blocks and a finish line) until the level files arrive.
#pragma once

#include <vector>

#include "platform/core/scene.h"

std::vector<SceneTemplate> LevelTemplates();
