// KnockOver: a barrier that the runner knocks over instead of walking through it. The part
// that falls turns forwards about its own x axis (its origin is the edge it falls over) by a
// quarter turn, with a bounce as it lands, and then lies on the road.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

class KnockOver : public Component {
 public:
  Ref<SceneObject> body;   // the part that falls; its origin lies on the edge it turns over
  float angle = 90;        // degrees it turns, forwards
  float seconds = 0.45f;   // the fall with its bounce

  // Knocks it over, once; later calls do nothing.
  void Fall();
  bool fallen() const { return fallen_; }

  const char* KindName() const override { return "KnockOver"; }

 private:
  bool fallen_ = false;
};
