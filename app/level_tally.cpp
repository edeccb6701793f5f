// Following the levels of a run.
#include "app/level_tally.h"

#include <cstdio>

#include "save/sls.h"

// Each frame compares the live LevelController with the one being followed, holds on to the first
// win or loss it shows, and counts that level once the instance changes.
void LevelTally::PrintSummary() const {
  SaveLoadData* data = SLS::Data();
  std::printf("levels: %d finished (%d won), coins %d, stored level %d\n", finished_, won_,
              data ? data->Game.Coins.Value() : 0, data ? data->Game.Level.Value() : 0);
}

void LevelTally::AfterFrame() {
  LevelController* level = LevelController::Instance;
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  if (level != current_.Get()) {
    if (outcome_) {
      ++finished_;
      won_ += outcome_[0] == 'w';
      std::printf("level %d: %s, coins %d, stored level %d\n", number_ + 1, outcome_, data->Game.Coins.Value(),
                  data->Game.Level.Value());
    }
    current_ = level;
    number_ = data->Game.Level.Value();
    outcome_ = nullptr;
    return;
  }
  // The first outcome seen stays until the controller changes; if both flags are up in the same
  // frame, the second test makes it "lost".
  if (!level || outcome_) return;
  if (level->win) outcome_ = "won";
  if (level->lose) outcome_ = "lost";
}
