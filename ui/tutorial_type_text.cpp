// Tutorial_TypeText: the typing, one counted repeat per character.
#include "ui/tutorial_type_text.h"

#include <memory>
#include <string>
#include <vector>

#include "util/coroutine_template.h"

namespace Quorix::UI {

namespace {

// The text's characters: a byte that continues a UTF-8 sequence stays with its lead byte, so a
// half-typed text never shows a broken character.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (continuation && !out.empty()) {
      out.back() += c;
    } else {
      out.emplace_back(1, c);
    }
  }
  return out;
}

}  // namespace

void Tutorial_TypeText::Play() {
  TutorialItem::Play();
  TextLabel* label = text.Get();
  if (!label) return;
  auto chars = std::make_shared<const std::vector<std::string>>(Characters(label->text));
  label->text.clear();
  if (chars->empty()) return;  // nothing to type
  const float delay =
      timeType == TimeType::FullTime ? time / static_cast<float>(chars->size()) : time;
  const Ref<TextLabel> target = text;
  CoroutineTemplate::RepeatCoroutine(*this, static_cast<int>(chars->size()), delay, [target, chars](int i) {
    if (TextLabel* t = target.Get()) t->text += (*chars)[static_cast<size_t>(i)];
  });
}

}  // namespace Quorix::UI
