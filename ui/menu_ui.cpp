// The menu overlay: registration.
#include "ui/menu_ui.h"

MenuUI* MenuUI::Instance = nullptr;

void MenuUI::OnCreated() {
  if (!Instance) Instance = this;
}

void MenuUI::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}
