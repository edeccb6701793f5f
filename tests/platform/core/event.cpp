// Events: listener order, removal by token and by identity, changes during a raise.
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Writes what it hears into a vector owned by the test, so that several listeners and lambdas
// share one ordered record. Two methods with the same signature let a test tell removal by object
// from removal by object and method.
struct Listener {
  Lines* out;
  std::string name;
  void Hear(int v) { out->push_back(name + std::to_string(v)); }
  void Other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

TEST(EventTest, ListenersRunInTheOrderAdded) {
  Lines out;
  Event<int> e;
  Listener a{&out, "a"}, b{&out, "b"};
  // b is added before a, so the expected order can come only from the order of adding.
  e.Add(&b, &Listener::Hear);
  e.Add([&out](int v) { out.push_back("lambda" + std::to_string(v)); });
  e.Add(&a, &Listener::Hear);
  e.Raise(1);
  EXPECT_EQ(out, (Lines{"b1", "lambda1", "a1"}));
}

TEST(EventTest, RaisingAnEmptyEventDoesNothing) {
  Event<> e;
  e.Raise();
  Event<int> cleared;
  cleared.Add([](int) { FAIL(); });
  cleared.Clear();
  cleared.Raise(3);
  EXPECT_TRUE(cleared.Empty());
}

TEST(EventTest, RemoveByToken) {
  Lines out;
  Event<int> e;
  EventToken t1 = e.Add([&out](int) { out.push_back("1"); });
  e.Add([&out](int) { out.push_back("2"); });
  EXPECT_TRUE(e.Remove(t1));
  // A token works once; using it again reports false and leaves the other listener in place.
  EXPECT_FALSE(e.Remove(t1));
  e.Raise(0);
  EXPECT_EQ(out, (Lines{"2"}));
}

TEST(EventTest, RemoveByIdentityMatchesObjectAndMethod) {
  Lines out;
  Event<int> e;
  Listener a{&out, "a"}, b{&out, "b"};
  e.Add(&a, &Listener::Hear);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::Hear);
  EXPECT_TRUE(e.Remove(&a, &Listener::Hear));
  EXPECT_FALSE(e.Remove(&a, &Listener::Hear));  // already gone
  e.Raise(5);
  EXPECT_EQ(out, (Lines{"aother5", "b5"}));
}

TEST(EventTest, RemoveByIdentityTakesTheMostRecentDuplicate) {
  Lines out;
  Event<int> e;
  Listener a{&out, "a"};
  e.Add(&a, &Listener::Hear);
  e.Add([&out](int) { out.push_back("mid"); });
  e.Add(&a, &Listener::Hear);
  // Of the two equal entries the later one goes. Removing the earlier one would give "mid", "a1"
  // instead.
  e.Remove(&a, &Listener::Hear);
  e.Raise(1);
  EXPECT_EQ(out, (Lines{"a1", "mid"}));
}

TEST(EventTest, AddedDuringRaiseRunsFromTheNextRaise) {
  Lines out;
  Event<int> e;
  e.Add([&](int v) {
    out.push_back("first" + std::to_string(v));
    // A raise works on the listeners present when it began. The check on v keeps the second raise
    // from adding another listener.
    if (v == 1) e.Add([&out](int w) { out.push_back("late" + std::to_string(w)); });
  });
  e.Raise(1);
  EXPECT_EQ(out, (Lines{"first1"}));
  e.Raise(2);
  EXPECT_EQ(out, (Lines{"first1", "first2", "late2"}));
}

TEST(EventTest, RemovedDuringRaiseStillRunsInThatRaise) {
  Lines out;
  Event<int> e;
  EventToken second = 0;
  e.Add([&](int v) {
    out.push_back("first" + std::to_string(v));
    // The token is captured by reference because it is assigned only after this listener has been
    // added. In the second raise it no longer matches anything, and the call has no effect.
    e.Remove(second);
  });
  second = e.Add([&out](int v) { out.push_back("second" + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(out, (Lines{"first1", "second1", "first2"}));
}

TEST(EventTest, NestedRaiseSeesChangesMadeBeforeIt) {
  Lines out;
  Event<int> e;
  EventToken other = 0;
  e.Add([&](int v) {
    out.push_back("outer" + std::to_string(v));
    if (v == 1) {
      // The inner raise starts after the removal and reaches only this listener, while the outer
      // raise goes on with its older list and still calls other with 1. The check on v ends the
      // recursion.
      e.Remove(other);
      e.Raise(2);
    }
  });
  other = e.Add([&out](int v) { out.push_back("other" + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(out, (Lines{"outer1", "outer2", "other1"}));
}

TEST(EventTest, ListenerMayDestroyTheEventItIsCalledFrom) {
  auto* e = new Event<>();
  int calls = 0;
  e->Add([&] {
    ++calls;
    // Raise has to keep its listeners alive by itself and must not touch the event afterwards,
    // since the second listener is still called once the event is gone.
    delete e;
  });
  e->Add([&] { ++calls; });
  e->Raise();
  EXPECT_EQ(calls, 2);
}

class EventComponentTest : public EngineFixture {};

class Hearer : public Component {
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

TEST_F(EventComponentTest, DestroyedComponentIsNeverCalled) {
  Event<> e;
  Hearer& h = Create().AddComponent<Hearer>();
  e.Add(&h, &Hearer::Hear);
  e.Raise();
  EXPECT_EQ(h.heard, 1);
  // The event was not told of the removal. Its entry stays and is still counted, but the raise
  // skips it. h must not be read after the Step, so the test looks at the count instead.
  Destroy(h.object());
  Step();
  e.Raise();  // would be a use after free if the listener were called
  EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
