// Tutorial_TypeText: the label types itself one character per delay.
#include "ui/tutorial_type_text.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

class TypeTextTest : public EngineFixture {
 protected:
  // Puts the label and the hint on one object that starts inactive, so Play has to activate it.
  // The label gets its full text here because the hint takes what it types from the label, which
  // Play then empties. A second call redirects the label member to the new object.
  Tutorial_TypeText& Hint(const std::string& text, float time, Tutorial_TypeText::TimeType type) {
    SceneObject& o = Create("Typed", false);
    label = &o.AddComponentWith<TextLabel>([&text](TextLabel& t) { t.text = text; });
    return o.AddComponentWith<Tutorial_TypeText>([&](Tutorial_TypeText& h) {
      h.text = label;
      h.time = time;
      h.timeType = type;
    });
  }
  TextLabel* label = nullptr;
};

TEST_F(TypeTextTest, FullTimeOfTwoSecondsTypesTenCharactersOneEveryFifthOfASecond) {
  Tutorial_TypeText& hint = Hint("0123456789", 2, Tutorial_TypeText::TimeType::FullTime);
  // Taken before Play so that the first difference below also covers the wait before the first
  // character: 2 s / 10 characters = 0.2 s each.
  const double playedAt = Time::SinceStart();
  hint.Play();
  EXPECT_TRUE(hint.object().activeSelf());
  EXPECT_EQ(label->text, "");
  // The moment each character appears; a timed wait resumes on the first frame after its end.
  std::vector<double> appended;
  for (int frame = 0; frame < 180; ++frame) {
    const size_t before = label->text.size();
    Step();
    // A frame in which several characters appeared would add one entry only, so the count of ten
    // also rules out characters arriving in bunches.
    if (label->text.size() != before) appended.push_back(Time::SinceStart());
  }
  EXPECT_EQ(label->text, "0123456789");
  ASSERT_EQ(appended.size(), 10u);
  double previous = playedAt;
  for (double at : appended) {
    EXPECT_GE(at - previous, 0.2 - 1e-6);
    EXPECT_LE(at - previous, 0.2 + 1.5 * kFrame);
    previous = at;
  }
}

TEST_F(TypeTextTest, TimeForEachCharIsTheDelayPerCharacter) {
  Tutorial_TypeText& hint = Hint("abc", 0.5f, Tutorial_TypeText::TimeType::TimeForEachChar);
  hint.Play();
  // Falls between the second character at about 1.0 s and the third at about 1.5 s, so frame
  // rounding cannot change the result.
  StepSeconds(1.25);
  EXPECT_EQ(label->text, "ab");
  StepSeconds(0.5);
  EXPECT_EQ(label->text, "abc");
}

TEST_F(TypeTextTest, EmptyTextTypesNothingAndAMultiByteCharacterComesWhole) {
  Tutorial_TypeText& empty = Hint("", 2, Tutorial_TypeText::TimeType::FullTime);
  empty.Play();
  StepSeconds(1);
  EXPECT_EQ(label->text, "");

  // Three bytes but two characters, so each delay is 1 s / 2 = 0.5 s. Counting bytes would give a
  // third of a second each and leave half of the last character on the label at 0.75 s.
  Tutorial_TypeText& hint = Hint("a\xC3\xA9", 1, Tutorial_TypeText::TimeType::FullTime);  // "aé"
  hint.Play();
  StepSeconds(0.75);
  EXPECT_EQ(label->text, "a");
  StepSeconds(0.5);
  EXPECT_EQ(label->text, "a\xC3\xA9");
}

}  // namespace
}  // namespace Quorix::UI
