// The analytics service's level events: names, parameter order and the time since the scene loaded.
#include "services/ostrale_helper.h"

#include <gtest/gtest.h>

#include "tests/services/analytics_fixture.h"

namespace {

// The tests call the helper directly, without the facade's start flag, so outcomes are reported
// even where no level was started.
class OstraleHelperTest : public AnalyticsFixture {};

TEST_F(OstraleHelperTest, ReportsEachLevelEventWithoutFlushing) {
  OstraleHelper::ReportLevelStart("Level_7");
  Step(90);
  OstraleHelper::ReportCompleteLevel("Level_7");
  OstraleHelper::ReportFailLevel("Level_8");
  // No "flush" line: the level events do not send the buffered events.
  EXPECT_EQ(Written(), (std::vector<std::string>{
                         R"({"t":0,"sdk":"service","event":"level_start","params":{"level":"Level_7"}})",
                         R"({"t":1.5,"sdk":"service","event":"level_finish","params":{"level":"Level_7","result":true,"time":1.5,"progress":100}})",
                         R"({"t":1.5,"sdk":"service","event":"level_finish","params":{"level":"Level_8","result":false,"time":1.5,"progress":0}})",
                     }));
}

TEST_F(OstraleHelperTest, TimeCountsFromTheCurrentSceneLoad) {
  const int scene = engine->RegisterScene("Main", [](Scene&) {});
  // One second passes before the scene load. If it counted, the time below would be 1.5 instead of
  // the 0.5 s that 30 frames give.
  Step(60);
  engine->LoadScene(scene);
  Step(30);
  OstraleHelper::ReportFailLevel("Level_1");
  EXPECT_NE(Written().at(0).find(R"("time":0.5,)"), std::string::npos) << Written().at(0);
}

}  // namespace
