// The runner kit: what every level brings besides its course. The level's outcome object, the
// balance values, the effect templates, the runner's widgets (money meter, level-progress bar,
// status label, tutorial panel) and the runner itself with its figures, floating money texts
// and the components that dress and animate it. Level builders call AddRunnerKit on their root.
#pragma once

#include <vector>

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
  // The road's centre line from the start to the finish (level space), for the level-progress
  // bar; with fewer than two points the level shows none.
  std::vector<Vec3> route;
};

void AddRunnerKit(SceneObject& levelRoot, const RunnerKitParams& params);
