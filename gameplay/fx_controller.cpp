// FXController: registration.
#include "gameplay/fx_controller.h"

// Registers the newest instance; an older one that goes leaves it registered.
FXController* FXController::Instance = nullptr;

void FXController::OnCreated() { Instance = this; }

void FXController::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}
