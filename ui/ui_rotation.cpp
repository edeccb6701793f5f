// UIRotation: the shake sequence.
#include "ui/ui_rotation.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

void UIRotation::Play() {
  // A shake still running from an earlier Play would be out of Stop's reach and shake forever.
  m_ScaleSequence.Kill();
  Transform& t = transform();
  TweenHandle shake = Tween::ShakeRotation(t, duration, Vec3{angle, angle, angle}, 2, 90.0f, true);
  m_ScaleSequence = Tween::NewSequence();
  m_ScaleSequence.Append(shake);
  // Only the tilt in the widget's own plane stays.
  m_ScaleSequence.OnUpdate([&t] { t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z}); });
  m_ScaleSequence.SetEase(ease);
  m_ScaleSequence.SetLoops(-1, LoopType::Yoyo);
}

void UIRotation::Stop() {
  if (!m_ScaleSequence.IsActive()) return;
  m_ScaleSequence.Kill();
  m_ScaleSequence = Sequence{};
  transform().SetLocalScale({1, 1, 1});
  transform().SetLocalEulerAngles({0, 0, 0});
}

void UIRotation::OnDestroyed() { m_ScaleSequence.Kill(); }
