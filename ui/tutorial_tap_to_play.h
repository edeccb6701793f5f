// Tutorial_TapToPlay: a hand that presses down and back up, with a circle that flashes at the
// moment of the press; one tap every 2 * moveTime + interval seconds.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/tutorial_item.h"

namespace Quorix::UI {

class Tutorial_TapToPlay : public TutorialItem {
 public:
  Ref<RectTransform> hand;  // the hand picture
  Ref<Image> circle;        // the tap circle
  float moveTime = 0.4f;
  float interval = 0.6f;

  void Play() override;
  const char* KindName() const override { return "Tutorial_TapToPlay"; }

 private:
  void StartTap();
};

}  // namespace Quorix::UI
