// The loading text: zero to three dots, starting over every four steps.
#include "ui/loading_screen.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Checks the text first as a plain function of time and speed, then as written to a label by the
// running component.
class LoadingScreenTest : public EngineFixture {};

TEST_F(LoadingScreenTest, DotsByTimeAndSpeed) {
  LoadingScreen& screen = Create().AddComponent<LoadingScreen>();
  // The dots are the whole part of t * speed, modulo 4: 4.2 gives 4 and so none, 1.5 at speed 2
  // gives three.
  struct Case {
    double t;
    float speed;
    const char* text;
  } cases[] = {{0, 1, "Loading"},     {0.99, 1, "Loading"}, {1, 1, "Loading."},     {3.5, 1, "Loading..."},
               {4.2, 1, "Loading"},   {5.5, 1, "Loading."}, {1.5, 2, "Loading..."}, {7, 0, "Loading"}};
  for (const Case& c : cases) {
    screen.dotsSpeed = c.speed;
    EXPECT_EQ(screen.TextAt(c.t), c.text) << c.t << " at speed " << c.speed;
  }
}

TEST_F(LoadingScreenTest, WritesTheLabelEveryFrameWhileActive) {
  SceneObject& object = Create();
  TextLabel& label = object.AddComponent<TextLabel>();
  object.AddComponentWith<LoadingScreen>([&label](LoadingScreen& s) { s.loadingTMP = &label; });
  StepSeconds(1.2);
  EXPECT_EQ(label.text, "Loading.");
  object.SetActive(false);
  // At 2.2 s a running component would show two dots; the inactive one leaves the label alone.
  StepSeconds(1);
  EXPECT_EQ(label.text, "Loading.");
}

}  // namespace
