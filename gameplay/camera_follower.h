// CameraFollower: keeps the camera behind the runner while the level is played, and orbits the
// runner after a win. Runs after all per-frame updates. When a level is handed over (loaded or
// restarted), it places the camera at the view the run starts with, so that every run begins
// framed as the first one does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

class CameraFollower : public Component {
 public:
  // The followed object. The runner lives in the level, which is loaded after the camera is
  // set up, so an empty target is filled with the active object tagged "Player" (one of a level
  // that is being replaced does not count).
  Ref<SceneObject> target;
  Vec3 offset{0, 7, -8};          // camera position in the target's local space
  Vec3 rotation{15, 0, 0};        // extra rotation (Euler degrees) after looking at the target
  float rotationSpeed = 5.0f;     // rate of the rotation smoothing

  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroyed() override;
  void RotateAround();
  // The view the first frame of the run jumps to: behind the runner at `offset`, the rotation
  // settled instead of smoothed. The registered level loading controller's OnLevelLoaded calls it.
  void PlaceAtStart();

 private:
  void Follow();
  SceneObject* Target();
  Quat ViewFrom(Vec3 position, const SceneObject& runner) const;
};
