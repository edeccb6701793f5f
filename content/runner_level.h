// The runner test level: a straight road between two walls on the wall layer, the runner with
// its model, money meter and status label, and the level's outcome, balance and effect
// components. Enough to drive and steer the runner, headless or in a window.
#pragma once

#include "platform/core/scene.h"

SceneTemplate RunnerTestLevel();
