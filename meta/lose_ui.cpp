// The lose panel.
#include "meta/lose_ui.h"

#include "game/game_c.h"
#include "services/analytics_helper.h"

// Opens and closes the lose panel; shown_ lets only the first Hide after a Show through, and it is
// cleared before the level restarts.
void LoseUI::Show() {
  CanvasGroupUI::Show();
  shown_ = true;
  if (Button* restart = button.Get()) restart->interactable = true;
}

void LoseUI::Hide() {
  if (!shown_) return;
  shown_ = false;
  CanvasGroupUI::Hide();
  if (Button* restart = button.Get()) restart->interactable = false;
  GameC* game = GameC::Instance;
  if (!game) {
    AnalyticsHelper::FailLevel();
    return;
  }
  // The restart's start is reported first, then the lost attempt's failure, which leaves the
  // restarted attempt open: a win at the next try reports its completion.
  const bool lostAttemptOpen = AnalyticsHelper::LevelWasStarted;
  game->RestartLevel();
  AnalyticsHelper::FailRestartedLevel(lostAttemptOpen);
}
