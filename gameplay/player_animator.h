// PlayerAnimator: the walk of the active figure follows the money meter every frame, one walk
// flag per wealth status; only the flags of the neighbouring ranges are cleared, so a jump
// across several ranges leaves the old walk's flag on beside the new one.
#pragma once

#include "platform/animator/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

class PlayerAnimator : public Component {
 public:
  Ref<Animator> animator;  // the active figure's; replaced by PlayerSkins
  Ref<Image> slider;       // the money meter

  void OnFrame() override;
  const char* KindName() const override { return "PlayerAnimator"; }

 private:
  void AnimatorController();
};
