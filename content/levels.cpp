// Placeholder level templates: each is a straight road of its own length and colour between two
// walls, with a few blocks and a finish line, and the level's outcome object.
#include "content/levels.h"

#include <string>

#include "content/runner_level.h"
#include "game/level_controller.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace {

struct CourseLook {
  float length;       // road length along +Z
  Color road;
  Color blocks;
  int blockCount;
};

void AddBox(SceneObject& root, const char* name, Vec3 position, Vec3 size, Color color) {
  SceneObject& box = root.scene().CreateObject(name, &root.transform());
  box.transform().SetLocalPosition(position);
  box.transform().SetLocalScale(size);
  box.AddComponentWith<MeshRenderer>([color](MeshRenderer& r) {
    r.mesh = PrimitiveMesh::Box;
    r.material.color = color;
  });
}

void BuildCourse(SceneObject& root, const CourseLook& look) {
  root.AddComponent<LevelController>();
  const float half = look.length / 2;
  AddBox(root, "Road", {0, -0.1f, half}, {6, 0.2f, look.length}, look.road);
  AddBox(root, "Wall Left", {-3.25f, 0.5f, half}, {0.5f, 1, look.length}, Color{0.85f, 0.85f, 0.9f, 1});
  AddBox(root, "Wall Right", {3.25f, 0.5f, half}, {0.5f, 1, look.length}, Color{0.85f, 0.85f, 0.9f, 1});
  for (int i = 0; i < look.blockCount; ++i) {
    const float z = look.length * static_cast<float>(i + 1) / static_cast<float>(look.blockCount + 1);
    const float x = (i % 3 - 1) * 1.8f;
    AddBox(root, "Block", {x, 0.5f, z}, {1, 1, 1}, look.blocks);
  }
  AddBox(root, "Finish", {0, 0.01f, look.length - 1}, {6, 0.05f, 1}, Color::White());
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
      Course("Level 1", {40, Color{0.36f, 0.38f, 0.42f, 1}, Color{0.2f, 0.75f, 0.3f, 1}, 3}),
      Course("Level 2", {55, Color{0.4f, 0.34f, 0.3f, 1}, Color{0.85f, 0.3f, 0.25f, 1}, 5}),
      Course("Level 3", {70, Color{0.3f, 0.36f, 0.44f, 1}, Color{0.95f, 0.75f, 0.2f, 1}, 7}),
  };
}
