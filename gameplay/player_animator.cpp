// PlayerAnimator: the walk table.
#include "gameplay/player_animator.h"

#include "gameplay/animator_states.h"

// Sets the animator's walk flags from the money meter every frame. Each band sets its own flag and
// clears those of the bands next to it, which relies on the meter passing through the bands in
// order.
void PlayerAnimator::OnFrame() { AnimatorController(); }

void PlayerAnimator::AnimatorController() {
  Animator* a = animator.Get();
  if (!a || !slider) return;
  // 0.3, 0.8 and 0.99 compare in double precision, 0.5 in single precision; exactly 0.5 sets
  // nothing.
  const float f = slider->fillAmount;
  // Widened, the float nearest 0.3 is about 0.30000001, so it counts as above 0.3 and takes the
  // poorWalk branch.
  const double wide = f;
  using S = AnimatorStates;
  if (wide < 0.3) {
    a->SetBool(S::hoboWalk, true);
    a->SetBool(S::poorWalk, false);
  } else if (wide > 0.3 && f < 0.5f) {
    a->SetBool(S::poorWalk, true);
    a->SetBool(S::hoboWalk, false);
    a->SetBool(S::normWalk, false);
  } else if (f > 0.5f && wide < 0.8) {
    a->SetBool(S::poorWalk, false);
    a->SetBool(S::normWalk, true);
    a->SetBool(S::decentWalk, false);
  } else if (wide > 0.8 && wide < 0.99) {
    a->SetBool(S::normWalk, false);
    a->SetBool(S::decentWalk, true);
    a->SetBool(S::richWalk, false);
  } else if (wide >= 0.99) {
    a->SetBool(S::decentWalk, false);
    a->SetBool(S::richWalk, true);
  }
}
