// TutorialController: decides when the hints play and records the tutorial as passed.
//
// The hints belong to the first level only: at the first level start of a run, when the level
// number is 0 and the current tutorial is not in TutorialData.Passed yet, the hints of that
// level's hint panel play as soon as the level's content is in place (the runner fades the panel
// out at the first drag). At the first level end of the run, won or lost, the current tutorial
// number joins Passed (once: a number already there is not added again) and the document is
// written at once. Both decisions are taken once per controller.
//
// The level end is heard from the game controller's OnLevelEnd and, because the win and lose
// panels end a level without raising it, from the current level's outcome object as well.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "ui/tutorial_item.h"

class LevelController;

namespace Quorix::UI {

class TutorialController : public Component {
 public:
  std::vector<Ref<TutorialItem>> tutorialItems;  // the hints; the current level's once it is in place
  int32_t currentTutorialNumber = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "TutorialController"; }

  // True once the current tutorial number is in the stored Passed list.
  bool IsPassed() const;

 private:
  void ShowTutorial(int32_t levelNumber);
  void Pass(bool playerWon);
  void PlayLevelHints(LevelController& level);

  bool listening_ = false;
  bool showPending_ = false;  // the hints wait for the first level's content
  bool passed_ = false;       // Pass has run
  Ref<LevelController> level_;
};

}  // namespace Quorix::UI
