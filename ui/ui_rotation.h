// UIRotation: an endless in-plane shake of a widget (the status label of the richest runner).
// Play starts a rotation shake that keeps only the angle about z, looping back and forth until
// Stop, which leaves the widget at scale 1 and no rotation.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"

class UIRotation : public Component {
 public:
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Yoyo;  // kept for the authored scenes; the shake always yoyos
  float duration = 1.0f;               // seconds of one shake
  float angle = 10.0f;                 // shake strength, degrees
  Sequence m_ScaleSequence;            // the running shake

  void Play();
  void Stop();

  void OnDestroyed() override;
  const char* KindName() const override { return "UIRotation"; }
};
