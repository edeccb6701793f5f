// The per-level outcome object.
#include "game/level_controller.h"

#include "platform/audio/sound.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "services/analytics_helper.h"
#include "ui/menu_ui.h"

// An outcome passes through one gate, the playing flag: SetWin or SetLose records the result,
// gives haptics and sound, closes the gate and asks ShowPanel for the menu panel. Creation makes
// this object the current one and reports a level start to analytics.
LevelController* LevelController::Instance = nullptr;

namespace {

void ShowPanel(Ref<CanvasGroupUI> MenuUI::*panel, const char* name, const LevelController& from) {
  MenuUI* menu = MenuUI::Instance;
  CanvasGroupUI* shown = menu ? (menu->*panel).Get() : nullptr;
  if (!shown) {
    Log::Warning(std::string("LevelController: no ") + name + " to show", from.Describe());
    return;
  }
  shown->Show();
}

}  // namespace

void LevelController::OnCreated() {
  Instance = this;
  AnalyticsHelper::StartLevel();
}

void LevelController::OnDestroyed() {
  // A replaced level's object can be destroyed after its successor has registered; the test keeps
  // the newer registration.
  if (Instance == this) Instance = nullptr;
}

void LevelController::SetWin() {
  if (!playing) return;
  win = true;
  Haptics::Warning();
  Sound::Play(SoundEffect::Win);
  // Cleared before the panel opens, so a further outcome raised while it is shown stops at the
  // guard.
  playing = false;
  ShowPanel(&MenuUI::winUI, "win panel", *this);
}

void LevelController::SetLose() {
  if (!playing) return;
  lose = true;
  Haptics::Heavy();
  Sound::Play(SoundEffect::Lose);
  playing = false;
  ShowPanel(&MenuUI::loseUI, "lose panel", *this);
}
