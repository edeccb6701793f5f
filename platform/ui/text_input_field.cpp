// TextInputField: typing, backspace and the shown text with its caret.
#include "platform/ui/text_input_field.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/ui_event_system.h"
#include "platform/ui/text_label.h"

namespace {

// The length of the UTF-8 sequence that starts at `s[i]`, 0 when it is not a well-formed one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  if (lead < 0x80) return 1;
  // C0 and C1 could only lead overlong two-byte forms, so the range starts at C2.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  // A sequence cut off by the end of the input is refused before its missing bytes would be read.
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  // Overlong forms, surrogates and code points past U+10FFFF.
  const unsigned char second = byte(i + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return length;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Counts characters, not bytes: each byte that does not continue a sequence starts one, so a
// two-byte letter adds 1.
size_t TextInputField::Length() const {
  size_t count = 0;
  for (char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

// Appends what fits and drops the rest once the limit is reached. Listeners hear of one change per
// call, however many characters went in, and of none when nothing was added.
void TextInputField::Type(std::string_view typed) {
  // A limit that is not positive, or is above kMaxCharacters, falls back to kMaxCharacters.
  const size_t limit = characterLimit > 0 && characterLimit < kMaxCharacters ? characterLimit : kMaxCharacters;
  size_t length = Length();
  bool changed = false;
  for (size_t i = 0; i < typed.size() && length < limit;) {
    const size_t n = SequenceLength(typed, i);
    if (n == 0) {  // a stray byte: skipped
      ++i;
      continue;
    }
    const auto lead = static_cast<unsigned char>(typed[i]);
    // ASCII control characters, such as a line break or 0x7F, are passed over and do not count
    // towards the limit.
    if (n > 1 || (lead >= 0x20 && lead != 0x7F)) {
      text.append(typed.substr(i, n));
      ++length;
      changed = true;
    }
    i += n;
  }
  if (changed) onValueChanged.Raise(text);
}

void TextInputField::Backspace() {
  if (text.empty()) return;
  // Walks back from the last byte to the lead byte, so a three-byte character goes as a whole. The
  // empty check above keeps size() - 1 from wrapping.
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuation(text[end])) --end;
  text.erase(end);
  onValueChanged.Raise(text);
}

// False as well when there is no engine or it has no UiEventSystem.
bool TextInputField::focused() const {
  const Engine* engine = Engine::CurrentOrNull();
  const UiEventSystem* ui = engine ? engine->FindSystem<UiEventSystem>() : nullptr;
  return ui && ui->TypingField() == this;
}

void TextInputField::OnLateFrame() {
  const bool typing = focused();
  if (TextLabel* label = textComponent.Get()) {
    // The caret blinks: half a second shown, half a second hidden.
    const bool caretOn = typing && std::fmod(Time::UnscaledSinceStart(), 1.0) < 0.5;
    // The caret goes only into the label, so text and its length stay free of it.
    label->text = caretOn ? text + kCaret : text;
  }
  if (TextLabel* hint = placeholder.Get()) hint->SetEnabled(text.empty() && !typing);
}
