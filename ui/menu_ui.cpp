// The menu overlay: registration, the black cover around level loads, level-end panels.
#include "ui/menu_ui.h"

#include "game/game_c.h"
#include "game/levels_controller.h"
#include "util/coroutine_template.h"
#include "util/extensions.h"

// Reacts to the game's events through a chain of subscriptions: the first frame subscribes Init to
// the game controller, and Init then subscribes the level-end and loading handlers. A loading
// start blocks restart and blackens the screen, and a finished load undoes both.
MenuUI* MenuUI::Instance = nullptr;

void MenuUI::OnCreated() {
  // The first overlay keeps both pointers; a later one does not replace it but still runs the
  // cover step below.
  if (!Instance) {
    Instance = this;
    LevelEndPanels::Instance = this;
  }
  KeepCoverOffThePointer();
}

// A cover that took the pointer would swallow the drag that steers the runner.
void MenuUI::KeepCoverOffThePointer() {
  if (Image* cover = blackImage.Get()) cover->raycastTarget = false;
}

void MenuUI::OnFirstFrame() {
  if (GameC::Instance) GameC::Instance->OnInitComplite.Add(this, &MenuUI::Init);
}

void MenuUI::Init() {
  // Repeated because the cover may be assigned after OnCreated, which then found none.
  KeepCoverOffThePointer();
  if (GameC::Instance) GameC::Instance->OnLevelEnd.Add(this, &MenuUI::OnLevelEnd);
  if (LevelsController* levels = LevelsController::Instance) {
    levels->OnLevelLoadingStart.Add(this, &MenuUI::OnLevelLoadingStart);
    levels->OnLevelLoaded.Add(this, &MenuUI::OnLevelLoaded);
  }
}

void MenuUI::OnDestroyed() {
  if (GameC* game = GameC::Instance) {
    game->OnInitComplite.Remove(this, &MenuUI::Init);
    game->OnLevelEnd.Remove(this, &MenuUI::OnLevelEnd);
  }
  if (LevelsController* levels = LevelsController::Instance) {
    levels->OnLevelLoadingStart.Remove(this, &MenuUI::OnLevelLoadingStart);
    levels->OnLevelLoaded.Remove(this, &MenuUI::OnLevelLoaded);
  }
  // Compared with this, so destroying a second overlay leaves the first one registered.
  if (Instance == this) Instance = nullptr;
  if (LevelEndPanels::Instance == this) LevelEndPanels::Instance = nullptr;
}

void MenuUI::OnLevelEnd(bool playerWon) {
  if (playerWon) {
    ShowWinPanel();
  } else {
    ShowLosePanel();
  }
}

// The result tells whether a panel is assigned; OnLevelEnd ignores it.
bool MenuUI::ShowWinPanel() {
  CanvasGroupUI* panel = winUI.Get();
  if (panel) panel->Show();
  return panel != nullptr;
}

bool MenuUI::ShowLosePanel() {
  CanvasGroupUI* panel = loseUI.Get();
  if (panel) panel->Show();
  return panel != nullptr;
}

void MenuUI::OnLevelLoadingStart() {
  if (Button* restart = restartButton.Get()) restart->interactable = false;
  if (Image* cover = blackImage.Get()) cover->color = Extensions::WithAlpha(cover->color, 1);
}

// Restart is enabled again even without a cover. An inactive or disabled cover gets no fade and
// keeps its alpha.
void MenuUI::OnLevelLoaded() {
  if (Button* restart = restartButton.Get()) restart->interactable = true;
  // The fade runs on the cover itself, so nothing else that the overlay does can stop it.
  if (Image* cover = blackImage.Get(); cover && cover->isActiveAndEnabled()) {
    CoroutineTemplate::ChangeAlpha(*cover, 0.2f, *cover, 0);
  }
}
