// The floating money text: the numbers it counts, the cost it shows, the pop, the rise and fade.
#include "gameplay/plus_money_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/engine_fixture.h"

namespace {

// Drives one money text through Play and PlayCost, stepping engine time to check the label,
// position, scale and colour from first show to hiding. The fixture builds the object inactive, so
// it is Play that must show it. Both calls share one label and one pop routine, so the tests also
// overlap calls and hide the object midway.
class PlusMoneyTextTest : public EngineFixture {
 protected:
  PlusMoneyTextTest() {
    SceneObject& o = Create("PlusMoneyText", false);
    label = &o.AddComponent<TextLabel>();
    text = &o.AddComponentWith<PlusMoneyText>([this](PlusMoneyText& t) {
      t.text = label;
      t.endScale = {1, 1, 1};
      t.startPos = {0, 2, 0};
      // A linear curve and a fade in alpha alone keep the halfway values easy to predict.
      t.curve = Curve::Linear(0, 0, 1, 1);
      t.startCol = Color{1, 1, 1, 1};
      t.fadeCol = Color{1, 1, 1, 0};
    });
  }
  TextLabel* label = nullptr;
  PlusMoneyText* text = nullptr;
};

TEST_F(PlusMoneyTextTest, MoneyCountsOnWhileShownAndAGateShowsTwenty) {
  struct Pick {
    bool gate;
    const char* shows;
  };
  // The count grows by 2 per play; a gate sets it to 20 whatever it was, and the next play goes on
  // to 22.
  const Pick picks[] = {{false, "+4 $"}, {false, "+6 $"}, {false, "+8 $"}, {true, "+20 $"}, {false, "+22 $"}};
  for (const Pick& p : picks) {
    text->Play(p.gate);
    EXPECT_EQ(label->text, p.shows);
    EXPECT_TRUE(text->object().activeSelf());
    // Short enough that the text is still up at the next Play; once hidden, the count would
    // restart at 4.
    StepSeconds(0.3);
  }
  StepSeconds(2.5);
  EXPECT_FALSE(text->object().activeSelf()) << "hidden once the rise is over";
  EXPECT_FALSE(text->popRoutine);
  text->Play(false);
  EXPECT_EQ(label->text, "+4 $") << "the count starts again";
}

TEST_F(PlusMoneyTextTest, ACostPopsAsMinusAndLeavesTheCountAlone) {
  text->Play(false);
  text->PlayCost(15);
  EXPECT_EQ(label->text, "-15 $");
  EXPECT_EQ(label->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(text->transform().localPosition(), (Vec3{0, 2, 0}));
  text->Play(false);
  EXPECT_EQ(label->text, "+6 $") << "the money count goes on from +4";
  StepSeconds(2.5);
  EXPECT_FALSE(text->object().activeSelf()) << "a cost rises and hides like a gain";
}

TEST_F(PlusMoneyTextTest, ThePopPunchesThenRisesOneUnitAndFades) {
  text->Play(false);
  EXPECT_EQ(text->transform().localPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(label->color, (Color{1, 1, 1, 1}));
  StepSeconds(0.5);
  EXPECT_NE(text->transform().localScale(), (Vec3{1, 1, 1})) << "punching";
  EXPECT_FLOAT_EQ(text->transform().localPosition().y, 2) << "no rise during the punch";
  // Now 1.55 s in, about halfway through the rise: y near 2.5 and alpha near 0.5, hence the wide
  // bounds.
  StepSeconds(0.55 + 0.5);
  const float y = text->transform().localPosition().y;
  EXPECT_GT(y, 2.3f);
  EXPECT_LT(y, 2.7f);
  EXPECT_GT(label->color.a, 0.3f);
  EXPECT_LT(label->color.a, 0.7f);
  StepSeconds(0.6);
  EXPECT_FALSE(text->object().activeSelf());
  EXPECT_EQ(label->color, (Color{1, 1, 1, 0}));
}

TEST_F(PlusMoneyTextTest, APlayDuringThePopResetsButStartsNoSecondPop) {
  text->Play(false);
  StepSeconds(1.5);  // rising
  const RoutineHandle pop = text->popRoutine;
  text->Play(false);
  EXPECT_EQ(text->popRoutine, pop);
  EXPECT_EQ(text->transform().localPosition(), (Vec3{0, 2, 0}));
  // 2.1 s after the first Play; a restarted pop would still be showing here.
  StepSeconds(0.6);
  EXPECT_FALSE(text->object().activeSelf()) << "the running rise ends on its own time";
}

TEST_F(PlusMoneyTextTest, HiddenFromOutsideMidPopItPopsAgainNextTime) {
  text->Play(false);
  StepSeconds(0.5);
  text->object().SetActive(false);
  StepSeconds(1);
  text->Play(false);
  // A stale handle left by the outside hide would keep Play from starting a new pop.
  EXPECT_TRUE(text->popRoutine);
  StepSeconds(2.5);
  EXPECT_FALSE(text->object().activeSelf()) << "a new pop ran to its end";
}

}  // namespace
