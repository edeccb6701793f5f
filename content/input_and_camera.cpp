// Main scene part: the main camera, the UI canvas and the touch input layer, an invisible
// element over the whole canvas that hands its pointer callbacks to InputSystem.
#include "content/main_scene.h"
#include "gameplay/camera_follower.h"
#include "gameplay/input_system.h"
#include "platform/camera/camera.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void AddInputAndCamera(Scene& scene) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  // Behind and above the start of the road, looking down the course.
  camera.transform().SetPosition({0, 7, -8});
  camera.transform().SetEulerAngles({30, 0, 0});
  camera.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = 60; });
  // During play the camera keeps the view it starts with on the runner (at z = 2).
  camera.AddComponentWith<CameraFollower>([](CameraFollower& f) {
    f.offset = {0, 7, -10};
    f.rotation = {-5, 0, 0};
    f.rotationSpeed = 5;
  });

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();

  SceneObject& input = scene.CreateObject("InputSystem", &canvas.transform());
  input.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  input.AddComponentWith<Image>([](Image& i) {
    i.color = Color::Clear();  // invisible, but it takes the pointer
    i.raycastTarget = true;
  });
  input.AddComponent<InputSystem>();
}
