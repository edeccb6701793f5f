// The pause screen: registration and continuing.
#include "ui/pause_screen.h"

#include "platform/core/engine.h"

// Creation claims the shared pointer and destruction gives it up, so Continue ends the pause by
// destroying its object.
PauseScreen* PauseScreen::Instance = nullptr;

void PauseScreen::OnCreated() {
  if (!Instance) Instance = this;
}

void PauseScreen::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void PauseScreen::Continue() { Destroy(object()); }
