// TutorialItem: one hint animation of the tutorial. Play shows the hint's object; each hint then
// starts its own animation, hosted by itself, so the animation ends when the hint's object is
// hidden or destroyed.
#pragma once

#include "platform/core/component.h"

namespace Quorix::UI {

class TutorialItem : public Component {
 public:
  virtual void Play();
  const char* KindName() const override { return "TutorialItem"; }

 protected:
  TutorialItem() = default;
};

}  // namespace Quorix::UI
