// Main scene part: the menu overlay.
#include "content/main_scene.h"
#include "platform/core/core.h"
#include "ui/menu_ui.h"

void AddMenuOverlay(Scene& scene) {
  SceneObject& overlay = scene.CreateObject("MenuUI");
  overlay.AddComponent<MenuUI>();
}
