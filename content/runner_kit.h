// The runner kit: what every level brings besides its course. The level's outcome object, the
// balance values, the effect templates, the runner's widgets (money meter, status label,
// tutorial panel) and the runner itself with its figures, floating money text and the
// components that dress and animate it. Level builders call AddRunnerKit on their root.
#pragma once

#include "content/level_data.h"
#include "platform/math/vec.h"

class SceneObject;

// What contacts add to the money meter (enemies and casinos both take enemyMinusVal).
using BalanceValues = LevelBalance;

struct RunnerKitParams {
  Vec3 start{0, 0, 2};       // where the runner stands, in the level's space
  float yaw = 0;             // its starting direction
  float meter = 0.25f;       // the money meter's fill at the start
  BalanceValues balance;
};

void AddRunnerKit(SceneObject& levelRoot, const RunnerKitParams& params);
