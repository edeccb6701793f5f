// Animation testers: developer aids whose Play is bound to an authored button. Both need Init
// (or an authored reference) before Play; a Play without an animator logs a warning and does
// nothing.
//
// AnimationTester_Animator sets the trigger "Play" of the character's animator.
// AnimationTester_Legacy plays the default clip of a legacy animation player. On our animator
// stand-in a legacy player is an animator with one clip: its `controller` names that clip, and
// playing it sets the trigger of that name.
#pragma once

#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class AnimationTester_Animator : public Component {
 public:
  Ref<Animator> animator;  // the character animator (authored, or found by Init)

  // Takes the animator on the same object when none is set.
  void Init();
  void Play();
  const char* KindName() const override { return "AnimationTester_Animator"; }
};

class AnimationTester_Legacy : public Component {
 public:
  Ref<Animator> anim;  // the legacy animation player (authored, or found by Init)

  // Takes the animation player on the same object when none is set.
  void Init();
  void Play();
  const char* KindName() const override { return "AnimationTester_Legacy"; }
};
