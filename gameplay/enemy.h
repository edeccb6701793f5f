// Enemy: walks back and forth between two points (3 seconds each way, facing where it goes) and
// stops for good when the runner reaches it: it stands where it was touched, faces the runner
// and takes no further contacts. A non-moving enemy just stands, and still reacts.
#pragma once

#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

class Enemy : public Component {
 public:
  bool moving = false;            // whether it patrols
  Ref<SceneObject> startPoint;    // one end of the patrol (not a child of the enemy)
  Ref<SceneObject> endPoint;      // the other end
  Ref<Animator> animator;         // flags "Move" and "Idle"
  Ref<BoxCollider> box;           // its contact collider

  void OnFirstFrame() override;
  void OnTriggerContact(Collider& other) override;
  const char* KindName() const override { return "Enemy"; }

 private:
  void Patrol();
  void WalkBack();
  void Face(Vec3 target);
};
