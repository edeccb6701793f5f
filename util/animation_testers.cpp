// Animation testers: finding the animator and playing.
#include "util/animation_testers.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

void AnimationTester_Animator::Init() {
  // A reference that is already set wins over the lookup, so Init may be called repeatedly.
  if (!animator) animator = GetComponent<Animator>();
}

void AnimationTester_Animator::Play() {
  if (!animator) {
    Log::Warning("no animator to play: set one or call Init first", Describe());
    return;
  }
  animator->SetTrigger("Play");
}

void AnimationTester_Legacy::Init() {
  if (!anim) anim = GetComponent<Animator>();
}

void AnimationTester_Legacy::Play() {
  if (!anim) {
    Log::Warning("no animation player to play: set one or call Init first", Describe());
    return;
  }
  // The controller's text doubles as the trigger name set below, so an empty one is turned away
  // here instead of being passed on as a nameless trigger.
  if (anim->controller.empty()) {
    Log::Warning("the animation player has no default clip", Describe());
    return;
  }
  anim->SetTrigger(anim->controller);
}
