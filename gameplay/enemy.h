// Enemy: walks back and forth between two points (3 seconds each way, facing where it goes) and
// stops for good when the runner reaches it: it stands where it was touched, faces the runner
// and takes no further contacts. A non-moving enemy just stands, and still reacts.
//
// The walk is counted by an EnemyWalk clock shared by the enemies that start in the same frame;
// an enemy is placed from it in each frame in which its patrol is near a place of the Vicinity,
// and waits where it is otherwise (the patrol's ends are markers that stand still).
#pragma once

#include <cstdint>

#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"

struct EnemyClock;

class Enemy : public Component {
 public:
  bool moving = false;            // whether it patrols
  Ref<SceneObject> startPoint;    // one end of the patrol (not a child of the enemy)
  Ref<SceneObject> endPoint;      // the other end
  Ref<Animator> animator;         // flags "Move" and "Idle"
  Ref<BoxCollider> box;           // its contact collider

  void OnFirstFrame() override;
  void OnDisabled() override;
  void OnTriggerContact(Collider& other) override;
  const char* KindName() const override { return "Enemy"; }

  // Places it where its walk is by the clock (legs it waited through included): each leg ends
  // exactly at its end, where it turns towards the other end and starts the next leg.
  void Follow(const EnemyClock& clock);
  // Where it stands by its walk, as position() reads once it is placed, without placing it: for
  // whoever watches it from afar every frame.
  Vec3 WalkPosition() const;
  // Places it by its walk if it waited: before whoever looks closely at it.
  void BringUpToDate();
  // The patrol's middle and half its length: it is never farther than that from the middle.
  Vec3 patrolMiddle() const { return (from_ + to_) * 0.5f; }
  float patrolHalfLength() const { return halfLength_; }

 private:
  void StopWalking();
  const EnemyClock* Clock() const;
  Vec3 PointOf(const EnemyClock& clock) const;
  void Face(Vec3 target);

  Vec3 from_, to_;  // the patrol's start and end as they stood when it began
  float halfLength_ = 0;
  int legs_ = 0;          // legs behind it when it was last placed
  uint64_t startFrame_ = 0, placedAt_ = 0;  // its clock's start; the clock's advance it was placed at
  bool walking_ = false;  // from its first frame until it stops or is disabled (for good)
};
