// WinUI: the win panel. It shows the level reward (100 + 10 per completed level), offers to add
// three times that through a rewarded video, and on closing pays the reward, reports the
// completion and hands over to the skin progress panel. The decline control appears 2 seconds
// after the panel shows. Paid coins fly from the panel to the coin counter.
#pragma once

#include "meta/coins_animator.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "ui/canvas_group_ui.h"

class DailyMission;

class WinUI : public CanvasGroupUI {
 public:
  Ref<Button> button;               // the x3 control: interactable while the panel shows
  Ref<SceneObject> loseItButton;    // the decline control, revealed 2 s after Show
  Ref<TextLabel> coinText;          // "+ R $"
  Ref<DailyMission> dailyMission;   // opened when this panel hides
  Ref<CoinsAnimator> coinsAnimator;  // flies the paid coins to the counter; may be absent
  Ref<SceneObject> coinSource;       // where the flying coins start

  void Show() override;
  void Hide() override;
  // The x3 offer: a rewarded video; its reward pays three times R, then the panel closes.
  void GetX3Button();

  const char* KindName() const override { return "WinUI"; }

 private:
  void Pay(int64_t amount);

  // Between Show and Hide: a second Hide (a double tap on the decline control during the
  // fade-out) or a late reward would otherwise pay and move on a second time.
  bool shown_ = false;
};
