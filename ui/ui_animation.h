// UIAnimation: an endless pulse of a control that invites a tap: the scale goes to endValue and
// back, over and over, from the first frame until Stop.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

class UIAnimation : public Component {
 public:
  Ease ease = Ease::InOutSine;
  LoopType loopType = LoopType::Yoyo;  // kept for the authored scenes; the pulse always yoyos
  float duration = 0.6f;               // seconds from the rest scale to endValue
  float endValue = 1.1f;               // uniform scale at the top of the pulse
  Sequence m_ScaleSequence;            // the running pulse

  void Play();
  // Ends the pulse at scale 1.
  void Stop();

  void OnFirstFrame() override { Play(); }
  void OnDestroyed() override;
  const char* KindName() const override { return "UIAnimation"; }
};
