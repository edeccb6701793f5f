// TextInputField: typing through the pointer queue, the typing focus, backspace, the limit and
// the shown caret.
#include "platform/ui/text_input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/input/ui_event_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/support/engine_fixture.h"

namespace {

class TextInputFieldTest : public EngineFixture {
 protected:
  TextInputFieldTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<Canvas>();
    field = &MakeField(canvas, "Field", {100, 100});
    other = &MakeField(canvas, "Other", {100, 400});
    SceneObject& plain = Element(canvas, "Plain", {400, 100});
    plain.AddComponent<Image>();
  }

  SceneObject& Element(SceneObject& parent, const std::string& name, Vec2 corner) {
    SceneObject& o = Create(name, true, &parent.transform());
    o.AddComponentWith<RectTransform>([&](RectTransform& r) {
      r.anchorMin = r.anchorMax = r.pivot = {0, 0};
      r.anchoredPosition = corner;
      r.sizeDelta = {200, 80};
    });
    return o;
  }
  TextInputField& MakeField(SceneObject& parent, const std::string& name, Vec2 corner) {
    SceneObject& o = Element(parent, name, corner);
    o.AddComponent<Image>();
    SceneObject& text = Create(name + " Text", true, &o.transform());
    text.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    TextLabel& label = text.AddComponent<TextLabel>();  // not a raycast target: presses reach the field
    return o.AddComponentWith<TextInputField>([&label](TextInputField& f) { f.textComponent = &label; });
  }
  void Tap(Vec2 at) {
    Pointer::Press(at);
    Pointer::Release();
    Step();
  }
  void Type(const std::string& text) {
    Pointer::TypeText(text);
    Step();
  }

  TextInputField* field = nullptr;
  TextInputField* other = nullptr;
};

TEST_F(TextInputFieldTest, TypingReachesOnlyTheFieldThatWasPressed) {
  Type("lost");  // no field has the focus yet
  EXPECT_EQ(field->text, "");

  Tap({150, 140});  // on the field's label, which is below the field
  EXPECT_TRUE(field->focused());
  Type("12");
  Type("3");
  EXPECT_EQ(field->text, "123");
  EXPECT_EQ(other->text, "");

  Tap({150, 440});  // the other field takes the focus
  Type("x");
  EXPECT_EQ(field->text, "123");
  EXPECT_EQ(other->text, "x");

  Tap({450, 140});  // an element that is no field: nobody types
  EXPECT_FALSE(field->focused());
  EXPECT_FALSE(other->focused());
  Type("y");
  EXPECT_EQ(other->text, "x");
}

TEST_F(TextInputFieldTest, BackspaceRemovesWholeCharacters) {
  Tap({150, 140});
  Type("a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
  EXPECT_EQ(field->Length(), 3u);
  Pointer::Backspace();
  Step();
  EXPECT_EQ(field->text, "a\xC3\xA9");
  Pointer::Backspace();
  Pointer::Backspace();
  Pointer::Backspace();  // on an empty text: nothing
  Step();
  EXPECT_EQ(field->text, "");
}

TEST_F(TextInputFieldTest, ControlCharactersBrokenSequencesAndTextBeyondTheLimitAreDropped) {
  struct Case {
    std::string typed;
    size_t limit;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"1\n2\t3\x7f", 0, "123"},
      {"a\xC3(b", 0, "a(b"},             // a lead byte without its continuation
      {"\xC0\xAF" "c", 0, "c"},           // an overlong slash
      {"\xED\xA0\x80" "d", 0, "d"},       // a surrogate
      {"abcdef", 4, "abcd"},
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, "\xE2\x82\xAC\xE2\x82\xAC"},
      {std::string(300, '7'), 0, std::string(TextInputField::kMaxCharacters, '7')},
  };
  for (const Case& c : cases) {
    TextInputField& f = *field;
    f.text.clear();
    f.characterLimit = c.limit;
    f.Type(c.typed);
    EXPECT_EQ(f.text, c.kept) << "typed " << c.typed.size() << " bytes";
  }
}

TEST_F(TextInputFieldTest, TheLabelShowsTheTextWithABlinkingCaretOnlyWhileFocused) {
  Tap({150, 140});
  Type("42");
  const TextLabel& label = *field->textComponent;
  bool withCaret = false, without = false;
  for (int i = 0; i < 60; ++i) {  // one second: the caret is shown and hidden once each
    Step();
    EXPECT_TRUE(label.text == "42" || label.text == std::string("42") + TextInputField::kCaret) << label.text;
    (label.text == "42" ? without : withCaret) = true;
  }
  EXPECT_TRUE(withCaret);
  EXPECT_TRUE(without);
  Tap({450, 140});
  Step(40);
  EXPECT_EQ(label.text, "42");
}

}  // namespace
