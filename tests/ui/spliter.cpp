// Spliter: its children become roots of the scene.
#include "ui/spliter.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "tests/support/engine_fixture.h"

namespace {

// Hangs children under the splitting object and checks that one frame later they have no parent.
class SpliterTest : public EngineFixture {};

TEST_F(SpliterTest, ChildrenBecomeRootsEveryFrame) {
  SceneObject& spliter = Create("--- Level ---");
  spliter.AddComponent<Spliter>();
  SceneObject& a = Create("a", true, &spliter.transform());
  Step();
  EXPECT_EQ(a.transform().parent(), nullptr);
  // Added after the first frame has run, so a split done once at the start would miss it.
  SceneObject& b = Create("b", true, &spliter.transform());
  Step();
  EXPECT_EQ(b.transform().parent(), nullptr);
  EXPECT_TRUE(spliter.transform().children().empty());
}

}  // namespace
