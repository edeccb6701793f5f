// LoadingScreen: animates "Loading" with zero to three trailing dots while its object is active.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text_label.h"

class LoadingScreen : public Component {
 public:
  Ref<TextLabel> loadingTMP;          // the animated label
  std::string loadingText = "Loading";
  float dotsSpeed = 1;                // dot steps per second

  // The label's text at `seconds` since the game started.
  std::string TextAt(double seconds) const;

  void OnFrame() override;
  const char* KindName() const override { return "LoadingScreen"; }
};
