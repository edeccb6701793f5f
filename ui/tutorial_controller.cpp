// TutorialController: the level start and end listeners and the hints of the first level.
#include "ui/tutorial_controller.h"

#include <algorithm>

#include "game/game_c.h"
#include "game/level_controller.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "save/sls.h"
#include "util/extensions.h"

namespace Quorix::UI {

// Subscribes both listeners, then hides the listed hints so that they stay out of view until Play
// shows them. The hiding does not depend on a game controller being there.
void TutorialController::OnFirstFrame() {
  if (GameC* game = GameC::Instance) {
    game->OnLevelStart.Add(this, &TutorialController::ShowTutorial);
    game->OnLevelEnd.Add(this, &TutorialController::Pass);
    listening_ = true;
  } else {
    Log::Warning("no GameC: the tutorial neither shows nor records", Describe());
  }
  for (const Ref<TutorialItem>& item : tutorialItems) {
    if (item) Extensions::SetInactive(*item);
  }
}

// listening_ stays false when OnFirstFrame found no game controller, and then there is nothing to
// remove. The instance is looked up again because it may be gone by now.
void TutorialController::OnDestroyed() {
  if (!listening_) return;
  if (GameC* game = GameC::Instance) {
    game->OnLevelStart.Remove(this, &TutorialController::ShowTutorial);
    game->OnLevelEnd.Remove(this, &TutorialController::Pass);
  }
}

// Without a save document the tutorial counts as not passed, so the hints can still play.
bool TutorialController::IsPassed() const {
  const SaveLoadData* data = SLS::Data();
  if (!data) return false;
  const std::vector<int32_t>& passed = data->TutorialData.Passed.Value();
  return std::find(passed.begin(), passed.end(), currentTutorialNumber) != passed.end();
}

// Unsubscribes first, so only the first level start decides: a run that starts at level 3 leaves
// showPending_ false, even if level 0 starts later.
void TutorialController::ShowTutorial(int32_t levelNumber) {
  if (GameC* game = GameC::Instance) game->OnLevelStart.Remove(this, &TutorialController::ShowTutorial);
  showPending_ = levelNumber == 0 && !IsPassed();
}

void TutorialController::Pass(bool /*playerWon*/) {
  if (passed_) return;
  // Set before the document is looked up, so a missing document is warned about once and not
  // retried by OnFrame on every frame.
  passed_ = true;
  if (GameC* game = GameC::Instance) game->OnLevelEnd.Remove(this, &TutorialController::Pass);
  SaveLoadData* data = SLS::Data();
  if (!data) {
    Log::Warning("no save document: the tutorial cannot be recorded as passed", Describe());
    return;
  }
  if (IsPassed()) return;  // recorded in an earlier run
  data->TutorialData.Passed.value.push_back(currentTutorialNumber);
  SLS::Save();
}

void TutorialController::OnFrame() {
  LevelController* level = LevelController::Instance;
  // Comparing with the level seen last makes this branch run once per level object, not each
  // frame.
  if (level && level != level_.Get()) {
    level_ = level;
    if (showPending_) {
      showPending_ = false;
      PlayLevelHints(*level);
    }
  }
  if (!passed_ && level && (level->win || level->lose)) Pass(level->win);
}

void TutorialController::PlayLevelHints(LevelController& level) {
  GamePanel* panel = level.tutorial.Get();
  if (!panel) return;
  // The old list is dropped only once a hint panel is found; a level without one leaves it
  // untouched.
  tutorialItems.clear();
  for (TutorialItem* item : panel->object().GetComponentsInChildren<TutorialItem>(true)) {
    tutorialItems.emplace_back(*item);
  }
  for (const Ref<TutorialItem>& item : tutorialItems) {
    if (item) item->Play();
  }
}

}  // namespace Quorix::UI
