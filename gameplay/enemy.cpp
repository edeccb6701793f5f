// Enemy: the patrol and the stop.
#include "gameplay/enemy.h"

#include "gameplay/enemy_walk.h"
#include "gameplay/tags_manager.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/math/math.h"

// Walks a patrol by reading a shared clock instead of counting time itself. The first frame fixes
// both ends, stands the enemy at the start and joins the clock; from then on Follow replays the
// legs that have ended and places the enemy within the current one. WalkPosition works out the
// same place without moving anything. A contact with the player or being disabled ends the walk.
void Enemy::OnFirstFrame() {
  if (!moving) return;
  SceneObject* from = startPoint.Get();
  SceneObject* to = endPoint.Get();
  if (!from || !to) {
    Log::Warning("a moving enemy without both patrol ends stands still", Describe());
    return;
  }
  if (animator) animator->SetBool("Move", true);
  from_ = from->transform().position();
  to_ = to->transform().position();
  halfLength_ = (to_ - from_).Length() * 0.5f;
  Face(to_);
  transform().SetPosition(from_);  // the first leg's first step: its start
  walking_ = true;
  const EnemyClock& clock = object().engine().System<EnemyWalk>().Join(*this);
  // The start frame serves as the key for finding the clock again. A pointer would not do, since
  // EnemyWalk's vector can move its clocks.
  startFrame_ = placedAt_ = clock.advancedAt;
}

void Enemy::Follow(const EnemyClock& clock) {
  Transform& t = transform();
  // With legs_ at 1 and the clock at 3, this replays leg 1, ending at from_, and leg 2, ending at
  // to_; leg 3 then heads back from to_.
  for (; legs_ < clock.legs; ++legs_) {
    const bool out = legs_ % 2 == 0;  // even legs go from the start to the end
    const Vec3 end = out ? to_ : from_;
    t.SetPosition(end);
    Face(out ? from_ : to_);
    if (!out && animator) animator->SetBool("Move", true);
    t.SetPosition(end);
  }
  t.SetPosition(PointOf(clock));
  placedAt_ = clock.advancedAt;
}

Vec3 Enemy::PointOf(const EnemyClock& clock) const {
  const bool out = clock.legs % 2 == 0;
  const Vec3 a = out ? from_ : to_, b = out ? to_ : from_;
  const float c = math::Clamp01(clock.progress);
  return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

const EnemyClock* Enemy::Clock() const {
  if (!walking_) return nullptr;
  const EnemyWalk* walk = object().engine().FindSystem<EnemyWalk>();
  return walk ? walk->ClockOf(startFrame_) : nullptr;
}

Vec3 Enemy::WalkPosition() const {
  const EnemyClock* clock = Clock();
  // An enemy already placed at this advance, or no longer walking, stands where its transform
  // says.
  if (!clock || placedAt_ == clock->advancedAt) return transform().position();
  return transform().PositionOnceSetTo(PointOf(*clock));
}

void Enemy::BringUpToDate() {
  const EnemyClock* clock = Clock();
  if (clock && placedAt_ != clock->advancedAt) Follow(*clock);
}

void Enemy::StopWalking() {
  if (!walking_) return;
  // Cleared first, so that being disabled after a contact does not leave the clock a second time.
  walking_ = false;
  // Left where it stands by now, waited-through legs included.
  if (EnemyWalk* walk = object().engine().FindSystem<EnemyWalk>()) walk->Leave(*this);
}

void Enemy::OnDisabled() { StopWalking(); }

void Enemy::Face(Vec3 target) {
  // Upright: only the direction across the ground counts.
  Transform& t = transform();
  const Vec3 p = t.position();
  // Within 0.0001 units across the ground there is no usable direction, so the present facing
  // stays.
  if ((Vec3{target.x - p.x, 0, target.z - p.z}).LengthSquared() < 1e-8f) return;
  t.LookAt({target.x, p.y, target.z});
}

void Enemy::OnTriggerContact(Collider& other) {
  if (!other.object().CompareTag(TagsManager::Player)) return;
  if (animator) animator->SetBool("Move", false);
  // Comes before Face: leaving the clock may move the enemy to its current place, and the turn
  // must be measured from there.
  StopWalking();
  StopAllRoutines();
  Face(other.transform().position());
  if (box) box->SetEnabled(false);
  if (animator) animator->SetBool("Idle", true);
}
