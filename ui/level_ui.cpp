// The level label.
#include "ui/level_ui.h"

#include "game/game_c.h"
#include "util/text_format.h"

namespace Quorix::UI {

// The game controller is created before the overlay, so it is registered here.
void LevelUI::OnCreated() {
  if (GameC::Instance) GameC::Instance->OnInitComplite.Add(this, &LevelUI::Init);
}

void LevelUI::OnDestroyed() {
  if (GameC* game = GameC::Instance) {
    game->OnInitComplite.Remove(this, &LevelUI::Init);
    game->OnLevelStart.Remove(this, &LevelUI::SetLevel);
  }
}

void LevelUI::Init() {
  if (GameC::Instance) GameC::Instance->OnLevelStart.Add(this, &LevelUI::SetLevel);
}

void LevelUI::SetLevel(int32_t levelNumber) {
  // In 64 bits: the largest stored number still shows one more.
  const int64_t shown = static_cast<int64_t>(levelNumber) + 1;
  if (TextLabel* label = levelText.Get()) label->text = Format0(levelFormat, std::to_string(shown));
}

void LevelUI::Restart() {
  if (GameC::Instance) GameC::Instance->RestartLevel();
}

}  // namespace Quorix::UI
