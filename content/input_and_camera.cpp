// Main scene part: the main camera, the UI canvas and the touch input layer.
#include "content/main_scene.h"
#include "platform/camera/camera.h"
#include "platform/core/core.h"

void AddInputAndCamera(Scene& scene) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
}
