// PauseScreen: the screen shown when the player comes back to the window after it was minimised
// or lost focus. While it is shown the game stands still; a tap anywhere continues.
#pragma once

#include "platform/core/component.h"

class PauseScreen : public Component {
 public:
  static PauseScreen* Instance;
  // True while a pause screen is up: the window then runs frames without advancing time.
  static bool Shown() { return Instance != nullptr; }

  // Continues the game: the screen goes at the end of this frame.
  void Continue();

  void OnCreated() override;
  void OnDestroyed() override;
};
