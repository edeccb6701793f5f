// Tutorial_HoldToMove: a hand that presses, slides to one side, across to the other, back to the
// middle and lets go; the cycle repeats every interval + 2 * moveTime + 2 * pressTime seconds.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "ui/tutorial_item.h"

namespace Quorix::UI {

class Tutorial_HoldToMove : public TutorialItem {
 public:
  Ref<RectTransform> hand;  // the hand picture; sliding its pivot's x moves it by its own width
  float moveTime = 1;
  float pressTime = 0.25f;
  float interval = 0.5f;

  void Play() override;
  const char* KindName() const override { return "Tutorial_HoldToMove"; }

 private:
  void StartCycle();
};

}  // namespace Quorix::UI
