// StageProgress: the markers' sprites.
#include "ui/stage_progress.h"

namespace {

// Switches marker sprites as stages pass: Reset puts the row in its starting state and EndStage
// moves it on by one. No current stage is stored; the caller names it.
void Show(const StageProgress::Stage& stage, const std::string& sprite) {
  if (Image* image = stage.image.Get()) image->sprite = sprite;
}

}  // namespace

void StageProgress::Reset() {
  for (const Stage& stage : stages) Show(stage, stage.inactiveSprite);
  if (!stages.empty()) Show(stages.front(), stages.front().inProgressSprite);
}

void StageProgress::EndStage(int stage) {
  if (stage < 1 || stage > static_cast<int>(stages.size())) return;
  const size_t index = static_cast<size_t>(stage - 1);
  Show(stages[index], stages[index].doneSprite);
  // With three stages, EndStage(2) marks index 1 done and index 2 in progress; EndStage(3) has no
  // next marker to change.
  if (index + 1 < stages.size()) Show(stages[index + 1], stages[index + 1].inProgressSprite);
}
