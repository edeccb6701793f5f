// ProgressBar: fill and label for a share and for steps.
#include "ui/progress_bar.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

// Builds a bar with a label and feeds it shares and step counts, comparing the fill with the text
// after each call. The two are checked apart because they follow different rules: the fill is a
// limited ratio, the label shows the numbers as passed.
class ProgressBarTest : public EngineFixture {
 protected:
  ProgressBar& Make(const std::string& format = "{0} %") {
    SceneObject& o = Create("Bar");
    // Starts at 0.7 so that the empty bar checked later shows that creation cleared it.
    Image& bar = o.AddComponentWith<Image>([](Image& i) { i.fillAmount = 0.7f; });
    TextLabel& label = Create("Label", true, &o.transform()).AddComponent<TextLabel>();
    return o.AddComponentWith<ProgressBar>([&](ProgressBar& p) {
      p.bar = &bar;
      p.text = &label;
      p.format = format;
    });
  }
};

TEST_F(ProgressBarTest, ShareAndStepsFillTheBarAndFormatTheLabel) {
  ProgressBar& p = Make();
  EXPECT_EQ(p.bar->fillAmount, 0) << "starts empty";
  EXPECT_EQ(p.text->text, "0 %");
  struct Case {
    float progress;
    const char* label;
  };
  // The share is shown times 100 without rounding, so a third keeps its float digits: 33.333336.
  for (const Case& c : {Case{0.25f, "25 %"}, Case{0.5f, "50 %"}, Case{1, "100 %"}, Case{1 / 3.0f, "33.333336 %"}}) {
    p.SetProgress(c.progress);
    EXPECT_FLOAT_EQ(p.bar->fillAmount, c.progress);
    EXPECT_EQ(p.text->text, c.label);
  }
  // With steps, {0} is the current step and not a percentage: 3 of 4 fills 0.75 but reads "3 %".
  p.SetProgress(3, 4);
  EXPECT_FLOAT_EQ(p.bar->fillAmount, 0.75f);
  EXPECT_EQ(p.text->text, "3 %");
  p.Reset();
  EXPECT_EQ(p.bar->fillAmount, 0);
}

TEST_F(ProgressBarTest, BothNumbersInTheFormatAndNoStepsFillNothing) {
  ProgressBar& p = Make("{0}/{1} {x}");
  // {0} and {1} are replaced; an unknown placeholder such as {x} stays as written.
  p.SetProgress(3, 4);
  EXPECT_EQ(p.text->text, "3/4 {x}");
  // A count of zero gives an empty bar instead of a division by zero.
  p.SetProgress(2, 0);
  EXPECT_EQ(p.bar->fillAmount, 0);
  EXPECT_EQ(p.text->text, "2/0 {x}");
}

TEST_F(ProgressBarTest, TheFillStaysWithinTheBarWhileTheLabelShowsTheNumbersAsGiven) {
  ProgressBar& p = Make("{0}/{1}");
  struct Case {
    int current, count;
    float fill;
    const char* label;
  };
  // The ratio is limited to 0..1 after dividing: -3 / -4 is 0.75, 3 / -4 is -0.75 and becomes 0, 6
  // / 4 is 1.5 and becomes 1.
  const Case cases[] = {{-3, -4, 0.75f, "-3/-4"}, {3, -4, 0, "3/-4"}, {6, 4, 1, "6/4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    p.SetProgress(c.current, c.count);
    EXPECT_FLOAT_EQ(p.bar->fillAmount, c.fill);
    EXPECT_EQ(p.text->text, c.label);
  }
  // The format is read at each call, so a change applies from the next SetProgress.
  p.format = "{0} %";
  p.SetProgress(1.5f);
  EXPECT_FLOAT_EQ(p.bar->fillAmount, 1);
  EXPECT_EQ(p.text->text, "150 %");
}

}  // namespace
}  // namespace Quorix::UI
