// Stored values: change detection, the order of the write request and the listeners, and the
// list's identity comparison.
#include "save/stored_value.h"

#include <gtest/gtest.h>

#include "save/sls.h"
#include "tests/save/recording_store.h"
#include "tests/support/engine_fixture.h"

namespace {

// The destructor body runs before the members are destroyed, and the members go before the base
// class. Resetting the inherited engine there tears the save component down while rec, which it
// points to, still exists.
class StoredValueTest : public EngineFixture {
 protected:
  ~StoredValueTest() override { engine.reset(); }  // the components go before the store
  // Call this before using SLS::Data(), which is null until a save component is registered.
  void StartSave() {
    Create("Save").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &rec; });
  }
  RecordingStore rec;
};

TEST(StoredValue, DefaultsAndInitialValues) {
  EXPECT_FALSE(StoredBool().Value());
  EXPECT_EQ(StoredInt().Value(), 0);
  EXPECT_TRUE(StoredIntList().Value().empty());
  EXPECT_EQ(StoredInt(-1).Value(), -1);
}

TEST_F(StoredValueTest, WriteRequestComesBeforeTheListeners) {
  StartSave();
  StoredInt& coins = SLS::Data()->Game.Coins;
  std::string seenByListener;
  int heard = 0;
  // The listener copies the stored text at the moment it is called, so the last check fails if
  // SetValue tells its listeners before it asks for the write.
  coins.OnValueChanged.Add([&](int32_t v) {
    heard = v;
    seenByListener = rec.inner.GetTextOr("Data", "");
  });
  coins.SetValue(30);
  EXPECT_EQ(heard, 30);
  EXPECT_NE(seenByListener.find(R"("Coins":{"Value":30})"), std::string::npos);
}

TEST_F(StoredValueTest, ListComparesByIdentity) {
  StartSave();
  StoredIntList& passed = SLS::Data()->TutorialData.Passed;
  int events = 0;
  passed.OnValueChanged.Add([&events](const std::vector<int32_t>&) { ++events; });

  // Pushing straight into the held list goes round SetValue, so it causes neither an event nor a
  // write.
  passed.value.push_back(1);
  passed.SetValue(passed.value);  // the held list itself: nothing
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(rec.writes.empty());

  const std::vector<int32_t> same = passed.value;  // equal contents, another list: a change
  passed.SetValue(same);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(rec.DataWrites().size(), 1u);
  EXPECT_EQ(passed.Value(), std::vector<int32_t>{1});
}

TEST_F(StoredValueTest, FlagAndNumberCompareByValue) {
  StartSave();
  SaveLoadData& d = *SLS::Data();
  int events = 0;
  d.Settings.VibrationEnabled.OnValueChanged.Add([&events](bool) { ++events; });
  // The flag is already true in a fresh document, so this is no change. Of the two calls with
  // false below, only the first changes it: one event, one write.
  d.Settings.VibrationEnabled.SetValue(true);
  EXPECT_EQ(events, 0);
  d.Settings.VibrationEnabled.SetValue(false);
  d.Settings.VibrationEnabled.SetValue(false);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(rec.DataWrites().size(), 1u);
}

TEST(StoredValue, WithoutASaveComponentStillChangesAndTells) {
  // There is no engine in this test, so it relies on earlier tests having taken their save
  // component down.
  ASSERT_EQ(SaveLoadSystem::Instance, nullptr);
  StoredInt v;
  int heard = 0;
  v.OnValueChanged.Add([&heard](int32_t x) { heard = x; });
  v.SetValue(4);
  EXPECT_EQ(v.Value(), 4);
  EXPECT_EQ(heard, 4);
}

}  // namespace
