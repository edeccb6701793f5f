// MiniSceneHelper: the camera moves.
#include "gameplay/mini_scene_helper.h"

#include <string>

#include "platform/camera/camera.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/math/quat.h"

// Moves the main camera by making it a child of the chosen position object and bringing its local
// pose to zero, at once or over several frames in Glide. The helper hides its own object on its
// first frame, so StartScene has to come before a timed SetCamera; on an inactive helper the
// camera jumps instead.
void MiniSceneHelper::OnFirstFrame() { object().SetActive(false); }

void MiniSceneHelper::StartScene() { object().SetActive(true); }

void MiniSceneHelper::StopScene() { object().SetActive(false); }

void MiniSceneHelper::SetCamera(int position, float time, std::function<void()> callback) {
  Camera* camera = Camera::Main();
  const bool known = position >= 0 && static_cast<size_t>(position) < CameraPositions.size();
  SceneObject* target = known ? CameraPositions[static_cast<size_t>(position)].Get() : nullptr;
  if (!camera || !target) {
    Log::Warning("no main camera or no camera position " + std::to_string(position), Describe());
    // The callback is not called on this path.
    return;
  }
  Transform& t = camera->transform();
  t.SetParent(&target->transform(), true);
  // The test for a positive time also protects Glide, which divides by it.
  if (time > 0 && isActiveAndEnabled()) {
    StartRoutine(Glide(Ref<SceneObject>(camera->object()), time, std::move(callback)));
    return;
  }
  t.SetLocalPosition({});
  t.SetLocalRotation(Quat::Identity());
  if (callback) callback();
}

Routine MiniSceneHelper::Glide(Ref<SceneObject> camera, float time, std::function<void()> callback) {
  if (!camera) co_return;
  const Vec3 startPosition = camera->transform().localPosition();
  const Quat startRotation = camera->transform().localRotation();
  float t = 0;
  while (t < 1) {
    // The camera may go away during any wait, so it is checked again after each one; the routine
    // then ends without the callback.
    if (!camera) co_return;
    camera->transform().SetLocalPosition(Vec3::LerpUnclamped(startPosition, Vec3{}, t));
    camera->transform().SetLocalRotation(Quat::Lerp(startRotation, Quat::Identity(), t));
    co_await NextFrame{};
    t += Time::Delta() / time;
  }
  if (!camera) co_return;
  // The last pose drawn in the loop has t below 1: with 2 s and frames of 0.5 s it is 0.75. This
  // writes the exact end.
  camera->transform().SetLocalPosition({});
  camera->transform().SetLocalRotation(Quat::Identity());
  if (callback) callback();
}
