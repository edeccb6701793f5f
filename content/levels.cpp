// Placeholder level templates: each is a straight road of its own length and colour between two
// walls with the runner, obstacles to the sides, money down the middle and the finish at the end.
#include "content/levels.h"

#include <string>

#include "content/course_objects.h"
#include "content/runner_kit.h"
#include "content/runner_level.h"
#include "platform/core/core.h"

namespace {

struct CourseLook {
  float length;       // road length along +Z
  Color road;
  int blockCount;
};

void BuildCourse(SceneObject& root, const CourseLook& look) {
  AddRunnerKit(root, RunnerKitParams{});
  Scene& scene = root.scene();
  Transform* parent = &root.transform();
  scene.Instantiate(RoadTemplate({.length = look.length + 10, .color = look.road}), parent);
  for (int i = 0; i < look.blockCount; ++i) {
    const float z = look.length * static_cast<float>(i + 1) / static_cast<float>(look.blockCount + 1);
    // Obstacles to the sides, money down the middle.
    const float x = i % 2 == 0 ? -1.9f : 1.9f;
    scene.Instantiate(ObstacleTemplate({.position = {x, 0, z}, .size = {1.2f, 1, 0.5f}}), parent);
    scene.Instantiate(MoneyTemplate({.position = {0, 0, z - 4}}), parent);
  }
  scene.Instantiate(FinishTemplate({.position = {0, 0, look.length}}), parent);
}

SceneTemplate Course(const std::string& name, CourseLook look) {
  SceneTemplate t;
  t.name = name;
  t.position = {0, 0, 0};
  t.rotation = Quat::Identity();
  t.build = [look](SceneObject& root) { BuildCourse(root, look); };
  return t;
}

}  // namespace

std::vector<SceneTemplate> LevelTemplates() {
  return {
      RunnerTestLevel(),
      Course("Level 1", {40, Color{0.36f, 0.38f, 0.42f, 1}, 3}),
      Course("Level 2", {55, Color{0.4f, 0.34f, 0.3f, 1}, 5}),
      Course("Level 3", {70, Color{0.3f, 0.36f, 0.44f, 1}, 7}),
  };
}
