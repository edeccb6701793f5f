// Tutorial_Swipe: a hand that shows opaque at the centre and slides to one side while fading out,
// then shows again and slides to the other side; a new swipe begins every moveTime seconds.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "ui/tutorial_item.h"

namespace Quorix::UI {

class Tutorial_Swipe : public TutorialItem {
 public:
  Ref<Image> hand;  // the hand picture; it needs a RectTransform for the slide
  float moveTime = 1;

  void Play() override;
  const char* KindName() const override { return "Tutorial_Swipe"; }

 private:
  void StartSwipe();
};

}  // namespace Quorix::UI
