// The per-level outcome object.
#include "game/level_controller.h"

#include "platform/audio/sound.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "services/analytics_helper.h"

// Ends a level once: the first SetWin or SetLose during play records the outcome, plays its
// feedback and asks the registered LevelEndPanels for a panel.
LevelController* LevelController::Instance = nullptr;
LevelEndPanels* LevelEndPanels::Instance = nullptr;

namespace {

// A missing LevelEndPanels and a show call that returns false end in the same warning; the
// recorded outcome stands either way.
void ShowPanel(bool (LevelEndPanels::*show)(), const char* name, const LevelController& from) {
  LevelEndPanels* panels = LevelEndPanels::Instance;
  if (!panels || !(panels->*show)()) Log::Warning(std::string("LevelController: no ") + name + " to show", from.Describe());
}

}  // namespace

void LevelController::OnCreated() {
  Instance = this;
  AnalyticsHelper::StartLevel();
}

void LevelController::OnDestroyed() {
  // A newer level's controller may already have replaced this one, and its registration must
  // survive the older one's destruction.
  if (Instance == this) Instance = nullptr;
}

void LevelController::SetWin() {
  if (!playing) return;
  win = true;
  Haptics::Warning();
  Sound::Play(SoundEffect::Win);
  // Cleared before the panel opens, so an outcome call made while it opens is ignored.
  playing = false;
  ShowPanel(&LevelEndPanels::ShowWinPanel, "win panel", *this);
}

void LevelController::SetLose() {
  if (!playing) return;
  lose = true;
  Haptics::Heavy();
  Sound::Play(SoundEffect::Lose);
  playing = false;
  ShowPanel(&LevelEndPanels::ShowLosePanel, "lose panel", *this);
}
