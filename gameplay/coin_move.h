// CoinMove: a coin that flies from the course to the coin counter. Every frame it closes in on
// the point in front of the camera where the counter is drawn, pulled on the way towards its
// target object while that is near; close to the point it hides, and touching the target object
// removes it. Without a target object it stays where it is.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

class CoinMove : public Component {
 public:
  float _distance = 5;                // pull radius around the target, and arrival radius
  float _moveSpeed = 5;               // rate of the pull towards the target object
  std::string _targetTag;             // tag of the target object
  Ref<SceneObject> _targetTransform;  // found at creation
  Ref<SceneObject> _coinUITransform;  // the object tagged "CoinUI"
  Vec3 _coinPoint{};                  // the counter on screen (pixels) at depth 5
  Vec3 _targetPosition{};             // that point in the world

  // Finds the counter again and works out where it is in the world.
  void SetUICoordTo3D();

  void OnCreated() override;
  void OnFrame() override;
  void OnTriggerContact(Collider& other) override;
  const char* KindName() const override { return "CoinMove"; }
};
