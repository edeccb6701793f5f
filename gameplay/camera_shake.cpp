// CameraShake: the jolt.
#include "gameplay/camera_shake.h"

#include "platform/core/scene_object.h"
#include "platform/tween/tween.h"

CameraShake* CameraShake::Instance = nullptr;

void CameraShake::OnCreated() {
  Instance = this;
  rest_ = transform().localPosition();
}

void CameraShake::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void CameraShake::Shake() {
  // A punch ends where it started: a running one is dropped and the camera put back first, so
  // that hits in quick succession never leave it off its place.
  Transform& t = transform();
  Tween::KillTweensOf(t);
  t.SetLocalPosition(rest_);
  Tween::PunchPosition(t, punch, seconds, vibrato, 0.6f);
}
