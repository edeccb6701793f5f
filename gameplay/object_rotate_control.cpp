// ObjectRotateControl: the rotation sequence.
#include "gameplay/object_rotate_control.h"

#include "platform/tween/tween.h"

// Starts the turn at creation and keeps the sequence, so that destroying the component can kill
// it; an endless loop would otherwise outlive the component that started it.
void ObjectRotateControl::OnCreated() { SimpleRotateObject(); }

void ObjectRotateControl::OnDestroyed() { _rotateSequence.Kill(); }

void ObjectRotateControl::SimpleRotateObject() {
  _rotateSequence = Tween::NewSequence();
  _rotateSequence.Append(Tween::RotateBy(transform(), _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
  if (_isLoop) _rotateSequence.SetLoops(-1, LoopType::Restart);
}
