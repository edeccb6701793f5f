// CameraShake: a short jolt of the camera when the runner is hit. It punches the camera's local
// position (the rig above it follows the runner, so the jolt rides on the follow) and settles
// back exactly where it was; a second hit during a shake starts over from the resting place.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

class CameraShake : public Component {
 public:
  // The newest one created; cleared when that one goes.
  static CameraShake* Instance;

  Vec3 punch{0.22f, 0.16f, 0};  // the first swing, in the camera's own axes (units)
  float seconds = 0.3f;         // the whole jolt
  int vibrato = 9;              // swings over it

  void Shake();

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "CameraShake"; }

 private:
  Vec3 rest_;  // the local position the camera settles back to
};
