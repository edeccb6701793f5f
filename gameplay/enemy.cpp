// Enemy: the patrol and the stop.
#include "gameplay/enemy.h"

#include "gameplay/tags_manager.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "util/utils.h"

namespace {
constexpr float kLegSeconds = 3;
}

void Enemy::OnFirstFrame() { Patrol(); }

// The two legs call each other: the end of this one starts WalkBack, whose end starts Patrol
// again. Clearing moving therefore takes effect only when the enemy is back at its start point.
void Enemy::Patrol() {
  if (!moving) return;
  SceneObject* from = startPoint.Get();
  SceneObject* to = endPoint.Get();
  if (!from || !to) {
    Log::Warning("a moving enemy without both patrol ends stands still", Describe());
    return;
  }
  if (animator) animator->SetBool("Move", true);
  Face(to->transform().position());
  Utils::MoveToTarget(*this, transform(), from->transform(), to->transform(), kLegSeconds, [this] { WalkBack(); });
}

void Enemy::WalkBack() {
  SceneObject* from = endPoint.Get();
  SceneObject* to = startPoint.Get();
  if (!from || !to) return;
  Face(to->transform().position());
  Utils::MoveToTarget(*this, transform(), from->transform(), to->transform(), kLegSeconds, [this] { Patrol(); });
}

void Enemy::Face(Vec3 target) {
  // Upright: only the direction across the ground counts.
  Transform& t = transform();
  const Vec3 p = t.position();
  // Closer than 0.0001 units across the ground there is no usable direction, so the enemy keeps
  // its heading.
  if ((Vec3{target.x - p.x, 0, target.z - p.z}).LengthSquared() < 1e-8f) return;
  t.LookAt({target.x, p.y, target.z});
}

void Enemy::OnTriggerContact(Collider& other) {
  if (!other.object().CompareTag(TagsManager::Player)) return;
  if (animator) animator->SetBool("Move", false);
  // Must stop the leg before turning to the runner: a leg that ran on would move the enemy away,
  // and its callback would start the next one.
  StopAllRoutines();
  Face(other.transform().position());
  if (box) box->SetEnabled(false);
  if (animator) animator->SetBool("Idle", true);
}
