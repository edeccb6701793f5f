// ProgressBar: fill and label.
#include "ui/progress_bar.h"

#include "util/text_format.h"

namespace Quorix::UI {

// Turns a progress value into a bar fill and a label text; both SetProgress overloads write the
// two, and either widget may be absent. The label goes through FormatProgress, which scans the
// format once and appends to a separate output, so braces inside an inserted text are not expanded
// again.
std::string FormatProgress(const std::string& format, const std::string& first, const std::string& second) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += format[i + 1] == '0' ? first : second;
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void ProgressBar::SetProgress(float progress) {
  if (Image* b = bar.Get()) b->SetFillAmount(progress);
  if (TextLabel* t = text.Get()) t->text = FormatProgress(format, ShortNumber(progress * 100));
}

void ProgressBar::SetProgress(int current, int count) {
  // The cast comes before the division: 3 of 4 gives 0.75, where integers would give 0.
  const float fill = count != 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.0f;
  if (Image* b = bar.Get()) b->SetFillAmount(fill);
  if (TextLabel* t = text.Get()) t->text = FormatProgress(format, std::to_string(current), std::to_string(count));
}

void ProgressBar::Reset() { SetProgress(0.0f); }
void ProgressBar::InitInternal() { SetProgress(0.0f); }

}  // namespace Quorix::UI
