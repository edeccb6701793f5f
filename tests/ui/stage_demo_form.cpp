// StageDemoForm: showing the form starts its bar from zero.
#include "ui/stage_demo_form.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Fills a bar, then activates the form that refers to it and expects the bar to be empty.
class StageDemoFormTest : public EngineFixture {};

TEST_F(StageDemoFormTest, ShowingResetsTheBar) {
  SceneObject& barObject = Create("Bar");
  Image& fill = barObject.AddComponent<Image>();
  Quorix::UI::ProgressBar& bar =
      barObject.AddComponentWith<Quorix::UI::ProgressBar>([&fill](Quorix::UI::ProgressBar& p) { p.bar = &fill; });
  // Created inactive, so SetActive below is its first showing.
  SceneObject& form = Create("Form", false);
  form.AddComponentWith<StageDemoForm>([&bar](StageDemoForm& f) { f.ProgressBar = &bar; });
  // A fill other than 0 makes the reset visible; no frame is stepped, so it happens within
  // SetActive.
  bar.SetProgress(0.8f);
  form.SetActive(true);
  EXPECT_EQ(fill.fillAmount, 0);
}

}  // namespace
