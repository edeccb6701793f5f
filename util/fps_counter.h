// FPSCounter: shows, about once per second, how many frames it took to add up one second of
// frame time: at a steady 60 frames per second the label reads 60 or 61. Frames without a time
// step (under the pause screen) are not counted.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

class FPSCounter : public Component {
 public:
  Ref<TextLabel> counterText;  // the label it writes; nothing is shown without one

  void OnFirstFrame() override;
  const char* KindName() const override { return "FPSCounter"; }

 private:
  // Counts frames until their time steps make one second, shows the count, starts over.
  Routine Counting();
};
