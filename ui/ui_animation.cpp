// UIAnimation: the pulse sequence.
#include "ui/ui_animation.h"

#include "platform/core/scene_object.h"
#include "platform/tween/tween.h"

void UIAnimation::Play() {
  // A pulse still running from an earlier Play would be out of Stop's reach and pulse forever.
  m_ScaleSequence.Kill();
  m_ScaleSequence = Tween::NewSequence();
  m_ScaleSequence.Append(Tween::LocalScale(transform(), Vec3{endValue, endValue, endValue}, duration));
  m_ScaleSequence.SetEase(ease);
  m_ScaleSequence.SetLoops(-1, LoopType::Yoyo);
}

void UIAnimation::Stop() {
  if (!m_ScaleSequence.IsActive()) return;
  m_ScaleSequence.Kill();
  m_ScaleSequence = Sequence{};
  transform().SetLocalScale({1, 1, 1});
}

void UIAnimation::OnDestroyed() { m_ScaleSequence.Kill(); }
