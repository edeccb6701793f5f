// CameraFollower: follow during play, orbit after a win.
#include "gameplay/camera_follower.h"

#include "game/level_controller.h"
#include "gameplay/tags_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/math/quat.h"

// Each late frame reads the current level's flags and either follows the target or orbits it;
// without a level the camera stays put. Both paths get the target here, and an empty reference is
// searched for again at each call until a tagged object turns up.
SceneObject* CameraFollower::Target() {
  if (!target) target = Ref<SceneObject>(object().engine().FindWithTag(TagsManager::Player));
  return target.Get();
}

void CameraFollower::OnLateFrame() {
  LevelController* level = LevelController::Instance;
  if (!level) return;
  if (level->playing) Follow();
  if (level->win) RotateAround();
}

void CameraFollower::Follow() {
  SceneObject* t = Target();
  if (!t) return;
  const Vec3 targetPosition = t->transform().position();
  const Vec3 position = t->transform().TransformPoint(offset);
  transform().SetPosition(position);
  // Computed from the new position, so the camera aims from where it now stands; the extra
  // rotation applies in the aimed camera's own axes.
  const Quat desired = Quat::LookRotation(targetPosition - position, Vec3::Up()) * Quat::Euler(rotation);
  // Position snaps, but rotation covers a share of the remaining turn: 0.1 for a 0.02 second frame
  // at speed 5.
  transform().SetRotation(Quat::Slerp(transform().rotation(), desired, Time::Delta() * rotationSpeed));
}

void CameraFollower::RotateAround() {
  SceneObject* t = Target();
  if (!t) return;
  transform().RotateAround(t->transform().position(), Vec3::Up(), Time::Delta() * 40.0f);
}
