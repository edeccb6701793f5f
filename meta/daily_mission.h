// DailyMission: the skin progress panel that follows the win panel after every won level. Every
// `levelsToUlock` won levels complete one cycle: an incomplete cycle animates the progress and
// moves on to the next level by itself after a second; a completed cycle offers the reward (a
// locked skin, or `compensation` coins when none is locked) for a rewarded video, or a skip. The
// reward target lives in the save document (ShowRandomSkin: -1 none chosen, 0 coins, k skin k)
// and is kept until it is claimed. Leaving the panel is what starts the next level; the skip
// path also asks for an interstitial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "save/save_load_data.h"
#include "ui/canvas_group_ui.h"

class DailyMission : public CanvasGroupUI {
 public:
  static DailyMission* Instance;  // the newest panel

  int32_t levelsToUlock = 5;             // won levels per cycle, 1 or more
  Ref<Button> dailyGiftButton;           // claims the reward through a rewarded video
  Ref<Button> dailySkipButton;           // skips it
  Ref<TextLabel> dailyRewardProgressText;  // "20%" ... or "New Skin!"
  Ref<Image> dailyRewardProgressImage;   // the filling picture
  Ref<Image> dailyRaysImage;             // rays behind a completed reward; may be absent
  Ref<Image> dailyImage;                 // the reward picture
  std::vector<std::string> skins;        // entry k - 1: the picture of skin k
  std::string coinSprite;                // the picture of the coin reward
  int32_t compensation = 1000;           // coins when the target is 0

  // The stored shop items that are still locked, in stored order.
  static std::vector<ShopItemData*> AvelableSkins();

  // Start and end of the progress for the stored level value L (percent, before an end of 0
  // becomes 100).
  struct Progress {
    float start, end;
  };
  Progress ProgressFor(int32_t level) const;

  void Show() override;
  void GetGiftButton();
  void SkipReward();
  // Chooses a new target, whatever the current one is. It needs no panel: the target lives in
  // the save document, and the panel may not have been shown yet.
  static void UpdateGoal();

  void OnCreated() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "DailyMission"; }

 private:
  static int32_t ChooseTarget();
  int32_t Cycle() const { return levelsToUlock >= 1 ? levelsToUlock : 1; }
  void MoveOn();
  void Claim(bool granted);
  Routine Count(Ref<TextLabel> label, float start, float end, std::string format);
};
