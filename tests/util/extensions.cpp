// Extensions: activation helpers, colours, destroying children, waiting for several routines,
// random picks and printing lists.
#include "util/extensions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

// Each test builds a small scene through the engine fixture, calls one helper and reads the result
// back from the scene or from the returned value. For the waiting test, this component supplies
// coroutines that write their start and end into one shared log. The waiting coroutine adds its
// own line after the combined routine ends, so the order of the lines shows how the routines
// overlapped.
class Host : public Component {
 public:
  std::vector<std::string> log;
  // The name is taken by value because the coroutine still needs it after its waits, when a
  // caller's temporary would be gone.
  Routine Wait(int frames, std::string name) {
    log.push_back(name + " start");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    log.push_back(name + " end");
  }
  Routine WaitForAll(std::vector<Routine> routines) {
    co_await StartRoutine(Extensions::WaitAll(*this, std::move(routines)));
    log.push_back("all done");
  }
};

class ExtensionsTest : public EngineFixture {};

TEST_F(ExtensionsTest, ActivationOfObjectsAndOfComponentObjects) {
  SceneObject& o = Create("o");
  Host& h = Create("h").AddComponent<Host>();
  Extensions::SetInactive(o);
  Extensions::SetInactive(h);
  EXPECT_FALSE(o.activeSelf());
  EXPECT_FALSE(h.object().activeSelf());
  Extensions::SetActive(o);
  Extensions::SetActive(h);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_TRUE(h.object().activeSelf());
}

TEST_F(ExtensionsTest, WithAlphaReplacesOnlyTheAlpha) {
  EXPECT_EQ(Extensions::WithAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
}

TEST_F(ExtensionsTest, DestroyAllChildRemovesTheDirectChildrenAtTheEndOfTheFrame) {
  SceneObject& parent = Create("parent");
  // These are Refs so that they can still be tested once the objects are destroyed; the parent
  // survives and stays a plain reference.
  Ref<SceneObject> a = Create("a", true, &parent.transform());
  Ref<SceneObject> b = Create("b", false, &parent.transform());
  // Not a direct child of the parent: it goes because its own parent is destroyed.
  Ref<SceneObject> grandchild = Create("g", true, &a->transform());
  Extensions::DestroyAllChild(parent.transform());
  EXPECT_TRUE(a && b) << "destroying waits for the end of the frame";
  Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(grandchild);
  EXPECT_TRUE(parent.Alive());
  EXPECT_EQ(parent.transform().childCount(), 0u);
}

TEST_F(ExtensionsTest, WaitAllStartsEveryRoutineAtOnceAndEndsAfterTheLast) {
  Host& h = Create("h").AddComponent<Host>();
  std::vector<Routine> routines;
  routines.push_back(h.Wait(3, "a"));
  routines.push_back(h.Wait(1, "b"));
  routines.push_back(h.Wait(2, "c"));
  // The waits are 3, 1 and 2 frames, so b ends first, then c, then a. After two frames the last
  // line is from c, and the combined wait is still held up by a.
  h.StartRoutine(h.WaitForAll(std::move(routines)));
  EXPECT_EQ(h.log, (std::vector<std::string>{"a start", "b start", "c start"}));
  Step(2);
  EXPECT_EQ(h.log.back(), "c end");
  Step(2);
  EXPECT_EQ(h.log.back(), "all done");
  EXPECT_EQ(h.log[h.log.size() - 2], "a end");
}

TEST_F(ExtensionsTest, GetRandomPicksEveryElementAndNothingFromAnEmptyList) {
  // An empty list gives the element type's zero value: a null pointer here, 0 for int below.
  EXPECT_EQ(Extensions::GetRandom(std::vector<SceneObject*>{}), nullptr);
  EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}), 0);
  const std::vector<int> list{3, 5, 7};
  std::set<int> seen;
  // With even picks, 200 draws from three elements practically cannot miss one.
  for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandom(list));
  EXPECT_EQ(seen, (std::set<int>{3, 5, 7}));
}

TEST_F(ExtensionsTest, PrintJoinsTheElementsBetweenMarks) {
  EXPECT_EQ(Extensions::Print(std::vector<int>{1, 2, 3}), "[ 1, 2, 3 ]");
  EXPECT_EQ(Extensions::Print(std::vector<std::string>{"hobo"}), "[ hobo ]");
  // Both marks keep their inner space, so an empty list prints two spaces between the brackets.
  EXPECT_EQ(Extensions::Print(std::vector<int>{}), "[  ]");
}

}  // namespace
