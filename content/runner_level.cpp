// The runner test level, built as an authored level would be: a short course with one of each
// course object, then the finish.
#include "content/runner_level.h"

#include "content/course_objects.h"
#include "content/runner_kit.h"
#include "platform/core/core.h"
#include "platform/graphics/world_look.h"

namespace {

constexpr float kRoadLength = 110;

void BuildLevel(SceneObject& root) {
  AddRunnerKit(root, RunnerKitParams{});
  root.AddComponent<WorldLook>();  // meadows on both sides under a clear sky
  Scene& scene = root.scene();
  Transform* parent = &root.transform();
  scene.Instantiate(RoadTemplate({.length = kRoadLength}), parent);
  for (float z : {12.0f, 15.0f, 18.0f}) scene.Instantiate(MoneyTemplate({.position = {0, 0, z}}), parent);
  scene.Instantiate(GreenGateTemplate({.position = {-1.5f, 0, 26}, .width = 2.9f}), parent);
  scene.Instantiate(RedGateTemplate({.position = {1.5f, 0, 26}, .width = 2.9f}), parent);
  scene.Instantiate(ObstacleTemplate({.position = {1.9f, 0, 34}}), parent);
  for (float z : {40.0f, 43.0f}) scene.Instantiate(MoneyTemplate({.position = {-1.2f, 0, z}}), parent);
  scene.Instantiate(EnemyTemplate({.start = {-2.2f, 0, 52}, .end = {2.2f, 0, 52}}), parent);
  scene.Instantiate(CasinoTemplate({.position = {1.6f, 0, 64}}), parent);
  for (float z : {72.0f, 75.0f, 78.0f}) scene.Instantiate(MoneyTemplate({.position = {0, 0, z}}), parent);
  scene.Instantiate(FinishTemplate({.position = {0, 0, 95}}), parent);
}

}  // namespace

SceneTemplate RunnerTestLevel() { return SceneTemplate{"Runner Test Level", {}, Quat::Identity(), BuildLevel}; }
