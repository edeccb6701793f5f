// Button: a pressable UI element; raises onClick when pressed and released over it, with the
// button sound.
#pragma once

#include "platform/audio/sound.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // What a click does: raises onClick when interactable. Called by the pointer dispatch.
  void Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    Sound::Play(SoundEffect::Button);
    onClick.Raise();
  }
};
