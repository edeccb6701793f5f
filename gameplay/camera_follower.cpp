// CameraFollower: follow during play, orbit after a win, the start view at every level hand-over.
#include "gameplay/camera_follower.h"

#include "game/level_controller.h"
#include "game/levels_controller.h"
#include "gameplay/tags_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace {

// An object of a level that is being replaced: it, or an object above it, is to be destroyed at
// the end of the frame.
bool Leaving(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->object().destroyPending()) return true;
  }
  return false;
}

}  // namespace

void CameraFollower::OnFirstFrame() {
  // The subscription outlives this call, so OnDestroyed takes it back; the event would otherwise
  // keep pointing at a destroyed follower.
  if (LevelsController* levels = LevelsController::Instance) levels->OnLevelLoaded.Add(this, &CameraFollower::PlaceAtStart);
}

void CameraFollower::OnDestroyed() {
  if (LevelsController* levels = LevelsController::Instance) {
    levels->OnLevelLoaded.Remove(this, &CameraFollower::PlaceAtStart);
  }
}

SceneObject* CameraFollower::Target() {
  // A kept target is checked again on every call, because it can still resolve while its level is
  // waiting to be destroyed.
  if (SceneObject* t = target.Get(); t && !Leaving(*t)) return t;
  // Cleared before the search: if no candidate qualifies, the result is null and the callers leave
  // the camera where it is.
  target = Ref<SceneObject>();
  for (SceneObject* candidate : object().engine().FindAllWithTag(TagsManager::Player)) {
    if (!Leaving(*candidate)) {
      target = Ref<SceneObject>(candidate);
      break;
    }
  }
  return target.Get();
}

void CameraFollower::OnLateFrame() {
  LevelController* level = LevelController::Instance;
  if (!level) return;
  if (level->playing) Follow();
  if (level->win) RotateAround();
}

Quat CameraFollower::ViewFrom(Vec3 position, const SceneObject& runner) const {
  // The extra angles are multiplied on the right, so they turn the camera about its own axes after
  // it looks at the runner. Swapped, they would turn it about the world's axes.
  return Quat::LookRotation(runner.transform().position() - position, Vec3::Up()) * Quat::Euler(rotation);
}

void CameraFollower::Follow() {
  SceneObject* t = Target();
  if (!t) return;
  // The offset turns with the target: {0, 7, -8} from an unrotated, unscaled target at (0, 0, 10)
  // gives (0, 7, 2).
  const Vec3 position = t->transform().TransformPoint(offset);
  transform().SetPosition(position);
  // Only the rotation is smoothed, towards the view from the new position. At speed 5, a frame of
  // 0.02 s covers 0.1 of the remaining turn.
  transform().SetRotation(Quat::Slerp(transform().rotation(), ViewFrom(position, *t), Time::Delta() * rotationSpeed));
}

void CameraFollower::PlaceAtStart() {
  SceneObject* t = Target();
  if (!t) return;
  const Vec3 position = t->transform().TransformPoint(offset);
  transform().SetPosition(position);
  transform().SetRotation(ViewFrom(position, *t));
}

void CameraFollower::RotateAround() {
  SceneObject* t = Target();
  if (!t) return;
  // Starts from wherever the camera stands and scales with the frame time, so the orbit's speed
  // does not depend on the frame rate.
  transform().RotateAround(t->transform().position(), Vec3::Up(), Time::Delta() * 40.0f);
}
