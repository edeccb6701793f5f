// The interface's panels as the game layer sees them. The game layer opens and hides panels but
// neither builds nor names the interface: the interface's panels are GamePanels, and the menu
// overlay implements LevelEndPanels and registers itself, so nothing here looks upwards.
#pragma once

#include "platform/core/component.h"

// A panel that can be shown and hidden (the fading panels of ui/canvas_group_ui.h).
class GamePanel : public Component {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The panels a level's end opens: the level's outcome object calls these. The menu overlay
// registers as `Instance` at its creation (the first one stays) and leaves at its destruction.
class LevelEndPanels {
 public:
  static LevelEndPanels* Instance;

  // Opens the win panel (the lose panel); false when there is none to open.
  virtual bool ShowWinPanel() = 0;
  virtual bool ShowLosePanel() = 0;

 protected:
  ~LevelEndPanels() = default;
};
