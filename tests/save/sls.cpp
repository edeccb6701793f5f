// SLS: the static way in to the document.
#include "save/sls.h"

#include <gtest/gtest.h>

#include "tests/save/recording_store.h"
#include "tests/support/engine_fixture.h"

namespace {

class SlsTest : public EngineFixture {};

TEST_F(SlsTest, NothingWithoutASaveComponent) {
  EXPECT_EQ(SLS::Data(), nullptr);
  SLS::Save();  // does nothing, reports nothing
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SlsTest, ReachesTheRegisteredComponentsDocument) {
  RecordingStore rec;
  SaveLoadSystem& save =
      Create("Save").AddComponentWith<SaveLoadSystem>([&rec](SaveLoadSystem& s) { s.store = &rec; });
  EXPECT_EQ(SLS::Data(), save.Data());
  SLS::Data()->TutorialData.Passed.value.push_back(2);
  SLS::Save();
  EXPECT_NE(rec.inner.GetTextOr("Data", "").find(R"("Passed":{"Value":[2]})"), std::string::npos);
  EXPECT_GT(save.delay, 0);
  engine.reset();  // the store above goes first
}

}  // namespace
