// Tutorial_TypeText: a label that types its own text, one character at a time.
#pragma once

#include <cstdint>

#include "platform/core/object.h"
#include "platform/ui/text_label.h"
#include "ui/tutorial_item.h"

namespace Quorix::UI {

class Tutorial_TypeText : public TutorialItem {
 public:
  enum class TimeType : int32_t {
    TimeForEachChar = 0,  // time is the delay per character
    FullTime = 1,         // time is the duration of the whole text
  };

  Ref<TextLabel> text;
  float time = 1;
  TimeType timeType = TimeType::FullTime;

  void Play() override;
  const char* KindName() const override { return "Tutorial_TypeText"; }
};

}  // namespace Quorix::UI
