// Main scene part: the main camera, the UI canvas and the touch input layer, an invisible
// element over the whole canvas that hands its pointer callbacks to InputSystem. The camera
// sits on a rig: the rig follows the runner, its child takes the sideways parallax tilt, and
// the camera itself the up-and-down tilt, the field of view for the screen's shape and the jolt
// of a hit.
#include "content/main_scene.h"
#include "gameplay/camera_constant_width.h"
#include "gameplay/camera_follower.h"
#include "gameplay/camera_parallax.h"
#include "gameplay/camera_shake.h"
#include "gameplay/input_system.h"
#include "platform/camera/camera.h"
#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void AddInputAndCamera(Scene& scene) {
  SceneObject& rig = scene.CreateObject("Camera Rig");
  // Behind and above the start of the road, looking down the course.
  rig.transform().SetPosition({0, 7, -8});
  rig.transform().SetEulerAngles({30, 0, 0});
  // During play the camera keeps the view it starts with on the runner (at z = 2).
  rig.AddComponentWith<CameraFollower>([](CameraFollower& f) {
    f.offset = {0, 7, -10};
    f.rotation = {-5, 0, 0};
    f.rotationSpeed = 5;
  });
  SceneObject& tilt = scene.CreateObject("Camera Parent", &rig.transform());
  SceneObject& camera = scene.CreateObject("Main Camera", &tilt.transform());
  camera.SetTag("MainCamera");
  camera.AddComponentWith<Camera>([](Camera& c) { c.fieldOfView = 60; });
  camera.AddComponentWith<CameraParallax>([&tilt](CameraParallax& p) { p.m_CameraParent = &tilt; });
  camera.AddComponent<CameraConstantWidth>();
  camera.AddComponent<CameraShake>();  // the jolt of a hazard hit, on the camera's own position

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
