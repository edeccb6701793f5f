// ObjectRotateControl: turns a decoration by a set rotation over a set time with a tween, once
// or forever. Several on one object add up, and a turn may go beyond 360 degrees.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

class ObjectRotateControl : public Component {
 public:
  bool _isLoop = false;                  // repeat forever, each time from the start
  Ease _rotateEaseType = Ease::Linear;
  Vec3 _rotateValue{};                   // Euler degrees added by one run
  float _rotateSpeed = 1;                // seconds of one run (a duration, despite the name)
  Sequence _rotateSequence;              // the running sequence

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "ObjectRotateControl"; }

 private:
  void SimpleRotateObject();
};
