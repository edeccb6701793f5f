// TextInputField: a one-line text the player types into. A pointer press on the field (or on an
// element below it) gives it the typing focus, a press anywhere else takes the focus away; while
// it has the focus, typed text and backspace reach it through the same queue as the pointer
// (Pointer::TypeText, Pointer::Backspace), from the window's text input, a bot or a test alike.
// The caret sits at the end of the text; the shown label carries it, blinking, while focused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

class TextLabel;

class TextInputField : public Component {
 public:
  // The longest text kept, in characters; typing beyond it is dropped.
  static constexpr size_t kMaxCharacters = 256;

  std::string text;                // the typed text (UTF-8)
  size_t characterLimit = 0;       // 0: up to kMaxCharacters
  Ref<TextLabel> textComponent;    // shows the text and the caret
  Ref<TextLabel> placeholder;      // shown while the text is empty and the field not focused
  Event<std::string> onValueChanged;

  // Appends the printable characters of `typed` (control characters and broken UTF-8 dropped)
  // up to the limit; raises onValueChanged when the text changed.
  void Type(std::string_view typed);
  // Removes the last character.
  void Backspace();
  // Whether the field has the typing focus of the running engine's UI.
  bool focused() const;
  // Number of characters (not bytes) of `text`.
  size_t Length() const;

  void OnLateFrame() override;
  const char* KindName() const override { return "TextInputField"; }

  // The caret character shown after the text.
  static constexpr const char* kCaret = "|";
};
