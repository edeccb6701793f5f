// CameraFollower: keeps the camera behind the runner while the level is played, and orbits the
// runner after a win. Runs after all per-frame updates.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"

class CameraFollower : public Component {
 public:
  // The followed object. The runner lives in the level, which is loaded after the camera is
  // set up, so an empty target is filled with the active object tagged "Player".
  Ref<SceneObject> target;
  Vec3 offset{0, 7, -8};          // camera position in the target's local space
  Vec3 rotation{15, 0, 0};        // extra rotation (Euler degrees) after looking at the target
  float rotationSpeed = 5.0f;     // rate of the rotation smoothing

  void OnLateFrame() override;
  void RotateAround();

 private:
  void Follow();
  SceneObject* Target();
};
