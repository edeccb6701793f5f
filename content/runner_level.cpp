// The runner test level, built as an authored level would be: a short course with one of each
// course object, then the finish. The middle of the road is the safe line (money, the green
// gate); the right lane holds the hazards (the red gate, obstacles, the casino), and an enemy
// walks across the road.
#include "content/runner_level.h"

#include "content/course_objects.h"
#include "content/runner_kit.h"
#include "platform/core/core.h"
#include "platform/graphics/world_look.h"

namespace {

constexpr float kFirstTurn = 86;   // z of the right turn on the first piece
constexpr float kSecondTurn = 13;  // x of the left turn on the second piece
constexpr float kLastLength = 24;

// Three pieces: along +Z to a right turn, along +X to a left turn, along +Z to the finish. Each
// corner is the end of the piece before, closed by a wall on its far side.
void BuildRoads(Scene& scene, Transform* parent) {
  const float half = 3, wall = 3.25f;
  const float z2 = kFirstTurn + kTurnOffset;   // middle line of the second piece
  const float x3 = kSecondTurn + kTurnOffset;  // middle line of the third piece
  scene.Instantiate(RoadTemplate({.length = z2 + half, .rightWall = false}), parent);
  scene.Instantiate(WallTemplate({.position = {wall, 0, 0}, .length = z2 - wall}), parent);
  scene.Instantiate(WallTemplate({.position = {-wall - 0.25f, 0, z2 + wall}, .yaw = 90, .length = 2 * wall + 0.5f}),
                    parent);
  scene.Instantiate(RoadTemplate({.position = {half, 0, z2}, .yaw = 90, .length = x3, .leftWall = false}),
                    parent);
  scene.Instantiate(WallTemplate({.position = {half, 0, z2 + wall}, .yaw = 90, .length = x3 - wall - half}), parent);
  scene.Instantiate(RoadTemplate({.position = {x3, 0, z2 + half}, .length = kLastLength, .rightWall = false}), parent);
  scene.Instantiate(WallTemplate({.position = {x3 + wall, 0, z2 - wall}, .length = kLastLength + 2 * wall}), parent);
}

void BuildLevel(SceneObject& root) {
  const float z2 = kFirstTurn + kTurnOffset, x3 = kSecondTurn + kTurnOffset;
  RunnerKitParams kit;
  kit.route = {kit.start, {0, 0, z2}, {x3, 0, z2}, {x3, 0, z2 + 16}};
  AddRunnerKit(root, kit);
  root.AddComponent<WorldLook>();  // meadows on both sides under a clear sky
  Scene& scene = root.scene();
  Transform* parent = &root.transform();
  BuildRoads(scene, parent);
  for (float z : {12.0f, 15.0f, 18.0f}) scene.Instantiate(MoneyTemplate({.position = {0, 0, z}}), parent);
  // The green gate takes the middle line (-2.5 to 0.9); the red one the right lane, past a gap
  // wider than the runner, as a level's gate pair leaves.
  scene.Instantiate(GreenGateTemplate({.position = {-0.8f, 0, 28}, .width = 3.4f}), parent);
  const float redFrom = 0.9f + kGatePairGap, redTo = 3 - kGateWallClearance;
  scene.Instantiate(RedGateTemplate({.position = {(redFrom + redTo) / 2, 0, 28}, .width = redTo - redFrom}), parent);
  scene.Instantiate(ObstacleTemplate({.position = {2.1f, 0, 36}, .size = {1.6f, 1, 0.5f}}), parent);
  for (float z : {40.0f, 43.0f}) scene.Instantiate(MoneyTemplate({.position = {0, 0, z}}), parent);
  scene.Instantiate(ObstacleTemplate({.position = {2.1f, 0, 47}, .size = {1.6f, 1, 0.5f}}), parent);
  scene.Instantiate(EnemyTemplate({.start = {-2.2f, 0, 56}, .end = {2.2f, 0, 56}}), parent);
  scene.Instantiate(CasinoTemplate({.position = {1.9f, 0, 66}, .width = 2.0f}), parent);
  for (float z : {74.0f, 77.0f, 80.0f}) scene.Instantiate(MoneyTemplate({.position = {0, 0, z}}), parent);
  scene.Instantiate(RightTurnMarkerTemplate({.position = {0, 0, kFirstTurn}}), parent);
  scene.Instantiate(MoneyTemplate({.position = {8, 0, z2}}), parent);
  scene.Instantiate(LeftTurnMarkerTemplate({.position = {kSecondTurn, 0, z2}, .yaw = 90}), parent);
  scene.Instantiate(MoneyTemplate({.position = {x3, 0, z2 + 8}}), parent);
  scene.Instantiate(FinishTemplate({.position = {x3, 0, z2 + 16}}), parent);
}

}  // namespace

SceneTemplate RunnerTestLevel() { return SceneTemplate{"Runner Test Level", {}, Quat::Identity(), BuildLevel}; }
