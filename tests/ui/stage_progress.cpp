// StageProgress: markers inactive, in progress and done.
#include "ui/stage_progress.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

// Builds a row of markers and reads back their sprites as a list, so that each step compares the
// whole row and not just the marker that changed.
class StageProgressTest : public EngineFixture {
 protected:
  StageProgress& Make(int count) {
    std::vector<StageProgress::Stage> stages;
    for (int i = 0; i < count; ++i) stages.push_back({&Create("Stage").AddComponent<Image>(), "off", "now", "done"});
    return Create("Stages").AddComponentWith<StageProgress>([&stages](StageProgress& s) { s.stages = stages; });
  }
  static std::vector<std::string> Shown(const StageProgress& s) {
    std::vector<std::string> out;
    for (const auto& stage : s.stages) out.push_back(stage.image->sprite);
    return out;
  }
};

TEST_F(StageProgressTest, StartsWithTheFirstInProgressAndEndStageMovesOn) {
  StageProgress& s = Make(3);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"now", "off", "off"}));
  // Stages count from 1: ending stage 1 marks index 0 done and puts index 1 in progress.
  s.EndStage(1);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"done", "now", "off"}));
  // The last stage has no next one to start, and stage 2 stays in progress although it was
  // skipped.
  s.EndStage(3);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"done", "now", "done"})) << "the last changes nothing else";
  // For three stages the valid numbers are 1 to 3; others are ignored.
  for (int outside : {0, 4, -1}) s.EndStage(outside);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"done", "now", "done"}));
  s.Reset();
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"now", "off", "off"}));
  Make(0).Reset();  // no stages: nothing to show, nothing fails
}

}  // namespace
