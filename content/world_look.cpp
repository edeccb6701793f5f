// Main scene part: the game's default look of the world around the road (meadows under a clear
// sky) and the sun. A level may bring its own look, which is in force while the level is loaded.
#include "content/main_scene.h"
#include "platform/core/core.h"
#include "platform/graphics/light.h"
#include "platform/graphics/world_look.h"

void AddWorldLook(Scene& scene) {
  SceneObject& world = scene.CreateObject("World Look");
  world.AddComponent<WorldLook>();
  // High and a little from the left and behind the runner, so the figures' backs are lit and
  // their sides fall into the sky light.
  world.transform().SetEulerAngles({55, 20, 0});
  world.AddComponentWith<DirectionalLight>([](DirectionalLight& l) {
    l.color = Color{1, 0.97f, 0.92f, 1};
    l.intensity = 0.9f;
  });
}
