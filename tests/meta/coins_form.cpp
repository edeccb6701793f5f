// The coin counter: bound at the start-up announcement, same-frame updates, no listening after
// it is gone.
#include "meta/coins_form.h"

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"

namespace {

// Drives the coin counter through the stored balance and reads its label. The counter binds during
// start-up and must be active by then; afterwards each SetValue reaches the label through the
// listener. Destroying the counter has to take its listeners away again.
class CoinsFormTest : public GameFixture {
 protected:
  CoinsForm& MakeCounter(bool active = true) {
    SceneObject& object = Create("Coins", active);
    label = &object.AddComponentWith<TextLabel>([](TextLabel& t) { t.text = "authored"; });
    return object.AddComponentWith<CoinsForm>([this](CoinsForm& c) { c.coinsCount = label; });
  }
  TextLabel* label = nullptr;
};

TEST_F(CoinsFormTest, ShowsTheBalanceAtStartUpAndEveryChangeInTheSameFrame) {
  SaveLoadData stored;
  stored.Game.Coins.value = 100;
  // Stored before BuildMain, so that start-up already loads 100.
  store.SetText("Data", SaveText(stored));
  BuildMain();
  MakeCounter();
  Step(2);
  EXPECT_EQ(label->text, "100");
  struct Case {
    int32_t coins;
    const char* text;
  } cases[] = {{400, "400"}, {-5, "-5"}, {1234567, "1234567"}};
  for (const Case& c : cases) {
    Doc().Game.Coins.SetValue(c.coins);
    // There is no Step after SetValue, so the text must change within that call.
    EXPECT_EQ(label->text, c.text);
  }
}

TEST_F(CoinsFormTest, ACounterEnabledAfterStartUpKeepsItsAuthoredText) {
  BuildMain();
  // Inactive while start-up runs, so it misses the announcement and never binds.
  CoinsForm& counter = MakeCounter(false);
  Step(2);
  counter.object().SetActive(true);
  Doc().Game.Coins.SetValue(50);
  Step();
  EXPECT_EQ(label->text, "authored");
}

TEST_F(CoinsFormTest, ADestroyedCounterLeavesNoListenerBehind) {
  BuildMain();
  CoinsForm& counter = MakeCounter();
  counter.object().SetActive(false);
  counter.object().SetActive(true);  // a second enabling adds a second Init
  Step(2);
  StoredInt& coins = Doc().Game.Coins;
  ASSERT_EQ(coins.OnValueChanged.Count(), 2u);
  Destroy(counter.object());
  Step();
  EXPECT_EQ(coins.OnValueChanged.Count(), 0u);
  // Changes the value once more, to show that nothing tries to write to the destroyed label.
  coins.SetValue(7);
}

}  // namespace
