// ProgressBar: a filled bar with a label showing the progress through a format text, where {0}
// (and {1}) stand for the numbers: the percentage, or the current step and the step count.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace Quorix::UI {

class ProgressBar : public Component {
 public:
  Ref<Image> bar;     // its fill amount shows the progress
  Ref<TextLabel> text;
  std::string format = "{0} %";

  // Both keep the fill within 0..1, as an image's fill amount always is; the label shows the
  // numbers as given.
  // progress 0..1: fill `progress`, label with progress * 100 as {0}.
  void SetProgress(float progress);
  // Fill current / count, label with current as {0} and count as {1}. A count of 0 fills
  // nothing (there are no steps to show) instead of an infinite fill.
  void SetProgress(int current, int count);
  void Reset();

  void OnCreated() override { InitInternal(); }
  const char* KindName() const override { return "ProgressBar"; }

 protected:
  void InitInternal();
};

// The format text with {0} and {1} replaced by the given texts; other braces stay as they are.
std::string FormatProgress(const std::string& format, const std::string& first, const std::string& second = "");

}  // namespace Quorix::UI
