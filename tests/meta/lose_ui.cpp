// The lose panel: restart, then the failure report.
#include "meta/lose_ui.h"

#include <gtest/gtest.h>

#include "tests/meta/meta_fixture.h"

namespace {

// Loses a level, closes the panel and checks that the same level starts again before the failure
// is reported. The second 0 in starts is that restart.
class LoseUITest : public MetaFixture {};

TEST_F(LoseUITest, RestartsTheSameLevelAndReportsItsStartBeforeTheFailure) {
  BuildGame();
  Step(4);  // start-up, and the first video loaded
  Play();
  LevelController::Instance->SetLose();
  ASSERT_TRUE(Shown(*losePanel));
  EXPECT_TRUE(restart->interactable);
  // Marks where the new events begin; without it the first play's own start event would satisfy
  // the order check.
  const size_t before = Events().size();
  losePanel->Hide();
  const auto events = Events();
  std::vector<std::string> progression;
  for (size_t i = before; i < events.size(); ++i) {
    if (events[i].find(R"("sdk":"progression")") != std::string::npos) progression.push_back(events[i]);
  }
  ASSERT_GE(progression.size(), 2u);
  EXPECT_NE(progression[0].find(R"("status":"start")"), std::string::npos) << progression[0];
  EXPECT_NE(progression.back().find(R"("status":"fail")"), std::string::npos) << progression.back();
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(restart->interactable);
  // Calls Hide directly, past the disabled button, so the panel itself must ignore the repeat.
  losePanel->Hide();  // a second tap during the fade-out
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 0}));
  StepSeconds(0.3);
  EXPECT_FALSE(Shown(*losePanel));
  EXPECT_EQ(Doc().Game.Level.Value(), 0);
}

}  // namespace
