// Pool: last in, first out; new objects from the factory once the stack is empty.
#include "util/pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The items count the calls made on them, while the pool's three callbacks also write to a log, so
// both the number and the order of calls can be checked. Storing runs the reset action and puts
// the item on the stack; creating takes the top item, or goes to the factory and then the init
// action when the stack is empty. The second test leaves callbacks out to show what each one's
// absence means.
struct Item {
  std::string name;
  int resets = 0, inits = 0;
};
using ItemPtr = std::shared_ptr<Item>;

TEST(PoolTest, HandsOutTheLastStoredFirstThenMakesNewOnes) {
  int made = 0;
  std::vector<std::string> log;
  // The 4 puts no items into the pool: after two stores the size is 2.
  Pool<ItemPtr> pool(
      4, [&] { return std::make_shared<Item>(Item{"new" + std::to_string(++made)}); },
      [&](ItemPtr& item) { log.push_back("reset " + item->name); ++item->resets; },
      [&](ItemPtr& item) { log.push_back("init " + item->name); ++item->inits; });
  const ItemPtr a = std::make_shared<Item>(Item{"A"});
  const ItemPtr b = std::make_shared<Item>(Item{"B"});
  pool.Store(a);
  pool.Store(b);
  EXPECT_EQ(pool.GetSize(), 2u);
  // Shared pointers compare by address, so this checks for the very same item, not an equal one.
  EXPECT_EQ(pool.Create(), b);
  EXPECT_EQ(pool.GetSize(), 1u);
  EXPECT_EQ(pool.Create(), a);
  EXPECT_EQ(pool.GetSize(), 0u);
  const ItemPtr fresh = pool.Create();
  EXPECT_EQ(fresh->name, "new1");
  EXPECT_EQ(pool.GetSize(), 0u);
  // Taken from the stack without init; made by the factory with it, once.
  EXPECT_EQ(log, (std::vector<std::string>{"reset A", "reset B", "init new1"}));
  EXPECT_EQ(a->inits + b->inits, 0);
  pool.Store(fresh);
  // Going through the pool again does not repeat the init, so the count stays at 1.
  EXPECT_EQ(pool.Create(), fresh);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(fresh->resets, 1);
}

TEST(PoolTest, WithoutAFactoryAnEmptyPoolGivesNoObjectAfterItsInit) {
  struct Case {
    const char* name;
    bool withInit;
  };
  for (const Case c : {Case{"with one-time init", true}, Case{"without", false}}) {
    SCOPED_TRACE(c.name);
    int inits = 0;
    bool sawEmpty = false;
    Pool<ItemPtr>::Action init;
    // With no factory the init action still runs and receives the null pointer, so an init action
    // has to cope with null.
    if (c.withInit) init = [&](ItemPtr& item) { ++inits; sawEmpty = item == nullptr; };
    Pool<ItemPtr> pool(0, {}, {}, init);
    EXPECT_EQ(pool.Create(), nullptr);
    EXPECT_EQ(inits, c.withInit ? 1 : 0);
    EXPECT_EQ(sawEmpty, c.withInit);
    const ItemPtr kept = std::make_shared<Item>();
    pool.Store(kept);
    EXPECT_EQ(pool.Create(), kept);  // no reset action: stored as it is
    EXPECT_EQ(pool.GetSize(), 0u);
  }
}

}  // namespace
