// The save component: loading, the write throttle, and keeping a player's progress safe from an
// unreadable stored text.
#include "save/save_load_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "save/sls.h"
#include "tests/save/recording_store.h"
#include "tests/support/engine_fixture.h"

namespace {

// Gives each test an engine and a recording store. Setup and checks go through `rec.inner`, which
// leaves `rec.writes` to the component alone.
class SaveLoadSystemTest : public EngineFixture {
 protected:
  // Members of this class are destroyed before those of the base class, so without the reset `rec`
  // would be gone while the engine's components still point to it. A component with a pending
  // request writes as it goes.
  ~SaveLoadSystemTest() override { engine.reset(); }  // the components go before the store
  // The store is set in the callback because loading is over when this returns: the tests read the
  // document at once, without a step in between.
  SaveLoadSystem& StartSave() {
    SceneObject& o = Create("Save");
    return o.AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &rec; });
  }
  // Needs a live save component, since the pointer is not checked.
  SaveLoadData& Doc() { return *SLS::Data(); }
  std::vector<std::string> UnreadableKeys() const {
    std::vector<std::string> out;
    for (const auto& k : rec.Keys()) {
      // Matches anywhere in the key, so copies set aside from "Data" and from "Data.previous" are
      // both found.
      if (k.find(".unreadable.") != std::string::npos) out.push_back(k);
    }
    return out;
  }

  RecordingStore rec;
};

// A store whose document writes fail while `failing` is set.
class FailingStore final : public KeyValueStore {
 public:
  bool failing = false;
  // Counts calls of SetTexts, the refused ones included.
  int attempts = 0;
  MemoryStore inner;
  StoredEntry Read(std::string_view key) const override { return inner.Read(key); }
  std::optional<std::vector<std::string>> ListKeys() const override { return inner.ListKeys(); }
  bool SetText(std::string_view key, std::string_view text) override { return inner.SetText(key, text); }
  bool SetInt(std::string_view key, int64_t value) override { return inner.SetInt(key, value); }
  bool DeleteKey(std::string_view key) override { return inner.DeleteKey(key); }
  bool SetTexts(const std::vector<std::pair<std::string, std::string>>& entries) override {
    ++attempts;
    // While `failing` is set the inner store is not called at all, so a refused write leaves no
    // trace in it.
    return !failing && inner.SetTexts(entries);
  }
};

// An empty store is the one start with a fresh document that gives no warning. Three seconds are
// well past the quiet period of one second, so a delayed write would have shown up.
TEST_F(SaveLoadSystemTest, FirstLaunchIsFreshAndWritesNothing) {
  SaveLoadSystem& save = StartSave();
  ASSERT_EQ(SaveLoadSystem::Instance, &save);
  ASSERT_NE(save.Data(), nullptr);
  EXPECT_EQ(SaveText(*save.Data()), SaveText(SaveLoadData{}));
  StepSeconds(3);
  EXPECT_TRUE(rec.writes.empty());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SaveLoadSystemTest, LoadsTheStoredDocumentWithoutWriting) {
  SaveLoadData stored;
  stored.Game.Level.value = 6;
  stored.TutorialData.Passed.value = {0};
  // Stored behind the recorder's back, so that `rec.writes` stays empty unless the component
  // itself writes.
  rec.inner.SetText("Data", SaveText(stored));
  StartSave();
  EXPECT_EQ(Doc().Game.Level.Value(), 6);
  EXPECT_EQ(Doc().TutorialData.Passed.Value(), std::vector<int32_t>{0});
  StepSeconds(2);
  EXPECT_TRUE(rec.writes.empty());
}

// The second component does not take over `Instance`. The first one's object has moved to the
// persistent scene, which is what lets it outlast a scene load.
TEST_F(SaveLoadSystemTest, FirstRegisteredStaysAndLivesAcrossSceneLoads) {
  SaveLoadSystem& first = StartSave();
  StartSave();
  EXPECT_EQ(SaveLoadSystem::Instance, &first);
  EXPECT_EQ(&first.object().scene(), &engine->persistentScene());
}

TEST_F(SaveLoadSystemTest, EveryWriteKeepsThePreviousDocumentInTheSameCall) {
  StartSave();
  // From idle, a change is written before SetValue returns, so the text can be read back without a
  // step.
  Doc().Game.Coins.SetValue(10);
  const std::string firstText = rec.inner.GetTextOr("Data", "");
  ASSERT_EQ(rec.writes.size(), 1u);
  EXPECT_EQ(rec.writes[0].keys, std::vector<std::string>{"Data"});  // nothing stored before

  // Longer than the quiet period of 1 s, so the next change finds the throttle idle and is again
  // written at once.
  StepSeconds(1.5);
  Doc().Game.Coins.SetValue(20);
  ASSERT_EQ(rec.writes.size(), 2u);
  // Both keys come from a single SetTexts call. Written one after the other, a stop in between
  // could leave the store with a new "Data" and an outdated previous copy, or the other way round.
  EXPECT_EQ(rec.writes[1].keys, (std::vector<std::string>{"Data", "Data.previous"}));
  EXPECT_EQ(rec.inner.GetTextOr("Data.previous", ""), firstText);
  EXPECT_NE(rec.inner.GetTextOr("Data", "").find(R"("Coins":{"Value":20})"), std::string::npos);
}

TEST_F(SaveLoadSystemTest, PendingRequestIsWrittenWhenTheComponentGoes) {
  SaveLoadSystem& save = StartSave();
  Doc().Game.Coins.SetValue(1);
  Step();
  // Only one frame after the first write, so this change falls into the quiet period and merely
  // sets `needSave`.
  Doc().Game.Coins.SetValue(2);
  EXPECT_TRUE(save.needSave);
  Destroy(save.object());
  // Destroy takes effect during this step. About two frames have passed since the first write, far
  // less than the quiet period, so the second write can only come from the component's removal.
  Step();
  EXPECT_EQ(SaveLoadSystem::Instance, nullptr);
  ASSERT_EQ(rec.DataWrites().size(), 2u);
  EXPECT_NE(rec.inner.GetTextOr("Data", "").find(R"("Coins":{"Value":2})"), std::string::npos);
}

// A refused write must leave its request pending. The first attempt fails inside SetValue, and no
// other change follows, so the second attempt at the end of the quiet period has to come from the
// component.
TEST_F(SaveLoadSystemTest, RefusedWriteIsTriedAgainWhenTheQuietPeriodEnds) {
  FailingStore failing;
  failing.failing = true;
  Create("Save").AddComponentWith<SaveLoadSystem>([&failing](SaveLoadSystem& s) { s.store = &failing; });
  Doc().Game.Coins.SetValue(5);
  EXPECT_EQ(failing.attempts, 1);
  EXPECT_FALSE(failing.inner.HasKey("Data"));
  failing.failing = false;  // the disk has room again; nothing else changes
  // A little more than the 1 s of the quiet period, but too short for a third attempt a full
  // period later.
  StepSeconds(1.2);
  EXPECT_EQ(failing.attempts, 2);
  EXPECT_NE(failing.inner.GetTextOr("Data", "").find(R"("Coins":{"Value":5})"), std::string::npos);
  engine.reset();  // the component goes before the store
}

// Each round is a launch over the same store. Nothing changes the document, so "Data" still holds
// the bad text the next time, and the component has to recognise the copy it already kept instead
// of adding another.
TEST_F(SaveLoadSystemTest, SameUnreadableTextIsKeptOnceOverSeveralLaunches) {
  rec.inner.SetText("Data", "not json");
  for (int launch = 0; launch < 3; ++launch) {
    StartSave();
    Destroy(SaveLoadSystem::Instance->object());
    Step();
  }
  ASSERT_EQ(UnreadableKeys().size(), 1u);
  EXPECT_EQ(rec.inner.GetTextOr(UnreadableKeys()[0], ""), "not json");
  EXPECT_EQ(rec.inner.GetTextOr("Data", ""), "not json");  // never overwritten without a change
}

// ---- The write throttle

struct ThrottleCase {
  const char* name;
  int frames;                                           // frames to run
  std::function<void(SaveLoadData&, int frame)> act;    // before each frame, counted from 0
  // Frame 0 is the one in which `act` is first called. The number of entries is also the exact
  // number of writes expected.
  std::vector<int> writeFrames;                         // frames of the writes, from the first change
  // Must have as many entries as `writeFrames`, because the test uses the same index for both and
  // checks only the length of the other.
  std::vector<std::string> written;                     // a fragment each write's text holds
  int events = -1;                                      // OnValueChanged of Coins, -1: not checked
};
void PrintTo(const ThrottleCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class Throttle : public SaveLoadSystemTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(Throttle, WritesAsTheQuietPeriodAllows) {
  const ThrottleCase& c = GetParam();
  StartSave();
  int events = 0;
  Doc().Game.Coins.OnValueChanged.Add([&events](int32_t) { ++events; });
  // Taken before the first step, so a change made by `act` at index i and written at once has the
  // distance i.
  const uint64_t start = Time::FrameCount();
  for (int i = 0; i < c.frames; ++i) {
    c.act(Doc(), i);
    Step();
  }
  const auto writes = rec.DataWrites();
  ASSERT_EQ(writes.size(), c.writeFrames.size());
  for (size_t i = 0; i < writes.size(); ++i) {
    // The tolerance below is an integer division: writes expected at frames 0, 10 and 30 must
    // match exactly, while those at 60, 120 and 180 may be off by 1, 2 and 3 frames, as the
    // countdown's extra frames add up.
    const int at = static_cast<int>(writes[i].frame - start);
    // A quiet period of 1 s is about 60 frames of 1/60 s; the float countdown may take one more.
    EXPECT_NEAR(at, c.writeFrames[i], c.writeFrames[i] / 60) << "write " << i;
    EXPECT_NE(writes[i].data.find(c.written[i]), std::string::npos) << "write " << i << ": " << writes[i].data;
  }
  if (c.events >= 0) {
    EXPECT_EQ(events, c.events);
  }
}

// The start of the stored Coins value. A fragment with the closing brace fixes the whole number
// ("5}" does not match 50); one without it fixes only the first digits.
const std::string kCoins = R"("Coins":{"Value":)";

INSTANTIATE_TEST_SUITE_P(
    SaveLoadSystem, Throttle,
    ::testing::Values(
        ThrottleCase{"OneChangeFromIdle", 240,
                     [](SaveLoadData& d, int i) {
                       // Written in frame 0 itself. The remaining frames, four seconds in all,
                       // show that no second write follows when nothing else has changed.
                       if (i == 0) d.Game.Coins.SetValue(5);
                     },
                     {0}, {kCoins + "5}"}, 1},
        ThrottleCase{"FiveChangesInOneFrame", 240,
                     [](SaveLoadData& d, int i) {
                       if (i != 0) return;
                       // This change finds the throttle idle and is written before the next line
                       // runs, so the first text still has CurSkinId 1. The four changes after it
                       // share one write at the end of the quiet period.
                       d.Game.Coins.SetValue(5);
                       d.Game.Level.SetValue(2);
                       d.Game.CurSkinId.SetValue(3);
                       d.Settings.SoundEnabled.SetValue(false);
                       d.TutorialData.Passed.SetValue({4});
                     },
                     {0, 60},
                     {kCoins + R"(5},"CurSkinId":{"Value":1})",
                      R"({"Game":{"Level":{"Value":2},"Coins":{"Value":5},"CurSkinId":{"Value":3})"
                      R"(,"ShowRandomSkin":{"Value":-1},"SkinCost":{"Value":1000},"TutorialShown":{"Value":false}},)"
                      R"("Settings":{"SoundEnabled":{"Value":false},"VibrationEnabled":{"Value":true}},)"
                      R"("TutorialData":{"Passed":{"Value":[4]}})"},
                     1},
        ThrottleCase{"ChangesEveryFrameForThreeSeconds", 300,
                     [](SaveLoadData& d, int i) {
                       // 180 changes give four writes: the first at once, then one per second.
                       // Near frame 60 the value is in the sixties and near frame 120 it is a
                       // little above 120, hence the fragments "6" and "12". The last write must
                       // hold the final 180.
                       if (i < 180) d.Game.Coins.SetValue(i + 1);
                     },
                     {0, 60, 120, 180},
                     {kCoins + "1}", kCoins + "6", kCoins + "12", kCoins + "180}"},
                     180},
        ThrottleCase{"SlsSaveInsideQuietPeriod", 240,
                     [](SaveLoadData& d, int i) {
                       // Starts the quiet period that the save at frame 10 has to break through.
                       if (i == 0) d.Game.Coins.SetValue(5);
                       if (i == 10) {
                         d.Game.Coins.value = 8;  // changed in place: no request of its own
                         // Writes at once instead of waiting for frame 60, and nothing is left
                         // pending for later. Coins raises one event in all, since assigning
                         // `value` directly raises none.
                         SLS::Save();
                       }
                     },
                     {0, 10}, {kCoins + "5}", kCoins + "8}"}, 1},
        ThrottleCase{"ValueEqualToTheHeldOne", 120,
                     [](SaveLoadData& d, int i) {
                       // 0 and true are the defaults already held, so neither call raises an event
                       // or asks for a write.
                       if (i == 0) d.Game.Coins.SetValue(0);
                       if (i == 1) d.Settings.SoundEnabled.SetValue(true);
                     },
                     {}, {}, 0},
        ThrottleCase{"ListChangedInPlace", 120,
                     [](SaveLoadData& d, int i) {
                       // Changing the list in place asks for no write. The entry reaches the store
                       // only with the Coins write at frame 30, because the whole document is
                       // written each time.
                       if (i == 0) d.TutorialData.Passed.value.push_back(3);
                       if (i == 30) d.Game.Coins.SetValue(1);
                     },
                     {30}, {R"("Passed":{"Value":[3]})"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadSystemTest, QuietPeriodRunsOnSaveDelay) {
  SaveLoadSystem& save = StartSave();
  // Set after the component has started: the delay is read when a write begins its quiet period
  // and not once at the start.
  save.saveDelay = 0;
  Doc().Game.Coins.SetValue(1);
  // The quiet period is over as soon as it begins, so the second change, in the same frame, is
  // written at once as well.
  EXPECT_EQ(save.delay, 0);
  Doc().Game.Coins.SetValue(2);
  EXPECT_EQ(rec.DataWrites().size(), 2u);  // no quiet period at all
}

// ---- Unreadable stored text

struct BadText {
  const char* name;
  std::string text;
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class UnreadableSave : public SaveLoadSystemTest, public ::testing::WithParamInterface<BadText> {};

// Follows an unreadable text through a whole session: the fallback at the start, the one warning,
// the copy set aside, and then two writes that must not disturb that copy.
TEST_P(UnreadableSave, IsSetAsideAndThePreviousDocumentUsed) {
  SaveLoadData previous;
  previous.Game.Level.value = 9;
  previous.Game.Coins.value = 77;
  const std::string previousText = SaveText(previous);
  rec.inner.SetText("Data", GetParam().text);
  rec.inner.SetText("Data.previous", previousText);
  rec.writes.clear();

  StartSave();
  EXPECT_EQ(Doc().Game.Level.Value(), 9);
  EXPECT_EQ(Doc().Game.Coins.Value(), 77);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(Log::Lines()[0].text.find("started from the previous save"), std::string::npos) << Log::Lines()[0].text;

  const auto kept = UnreadableKeys();
  ASSERT_EQ(kept.size(), 1u);
  // rfind with position 0 tests for a prefix: the copy is named after the key it came from.
  EXPECT_EQ(kept[0].rfind("Data.unreadable.", 0), 0u);
  EXPECT_NE(Log::Lines()[0].text.find(kept[0]), std::string::npos);
  EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), GetParam().text);

  // Playing on: writes go to "Data", keep the good previous document, and leave the kept text alone.
  const size_t loadWrites = rec.writes.size();
  // A write normally moves the old "Data" to "Data.previous". Here that old text is the unreadable
  // one, and moving it would destroy the only good document in the store.
  Doc().Game.Coins.SetValue(80);
  EXPECT_EQ(rec.inner.GetTextOr("Data.previous", ""), previousText);  // never the unreadable text
  // Lets the quiet period run out, so that the next change starts a write of its own.
  StepSeconds(2);
  Doc().Game.Coins.SetValue(81);
  StepSeconds(2);
  EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), GetParam().text);
  // Starts behind the writes made while loading, because setting the text aside uses a key of its
  // own.
  for (size_t i = loadWrites; i < rec.writes.size(); ++i) {
    for (const auto& key : rec.writes[i].keys) EXPECT_TRUE(key == "Data" || key == "Data.previous") << key;
  }
  SaveLoadData now;
  std::string problem;
  ASSERT_TRUE(ReadSaveText(rec.inner.GetTextOr("Data", ""), now, problem));
  EXPECT_EQ(now.Game.Coins.Value(), 81);
  // Level was not touched in this session. The 9 came from the previous document and has to be
  // carried into the new text.
  EXPECT_EQ(now.Game.Level.Value(), 9);
}

// The array is valid JSON and even holds a Level of 3, but a document must be an object. The Level
// 9 expected by the test shows that nothing was taken from it.
INSTANTIATE_TEST_SUITE_P(SaveLoadSystem, UnreadableSave,
                         ::testing::Values(BadText{"Garbage", "garbage \x01\xfe not json"},
                                           BadText{"JsonArray", R"([{"Game":{"Level":{"Value":3}}}])"},
                                           BadText{"HundredThousandBrackets", std::string(100000, '[')}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no previous copy to fall back on, the game starts from the defaults, but the bad text is
// still set aside and the warning says which start was chosen.
TEST_F(SaveLoadSystemTest, UnreadableWithoutPreviousStartsFresh) {
  rec.inner.SetText("Data", "{oops");
  StartSave();
  EXPECT_EQ(SaveText(Doc()), SaveText(SaveLoadData{}));
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].text.find("started from a fresh save"), std::string::npos);
  ASSERT_EQ(UnreadableKeys().size(), 1u);

  // The first write has no good document to keep as the previous one.
  Doc().Game.Coins.SetValue(1);
  EXPECT_EQ(rec.writes.back().keys, std::vector<std::string>{"Data"});
}

// The fallback is checked as strictly as "Data" itself: half an object is refused too. Both texts
// are kept, under separate keys, and a single warning covers both.
TEST_F(SaveLoadSystemTest, UnreadablePreviousIsSetAsideToo) {
  rec.inner.SetText("Data", "[1]");
  rec.inner.SetText("Data.previous", "{\"Game\":");
  StartSave();
  EXPECT_EQ(SaveText(Doc()), SaveText(SaveLoadData{}));
  const auto kept = UnreadableKeys();
  ASSERT_EQ(kept.size(), 2u);  // sorted: "Data.previous.unreadable..." then "Data.unreadable..."
  EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), "{\"Game\":");
  EXPECT_EQ(rec.inner.GetTextOr(kept[1], ""), "[1]");
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].text.find("Data.previous"), std::string::npos);
}

// Two launches follow each other at once, so a key built from the time alone could be the same for
// both. As the texts differ, the second must not replace the first.
TEST_F(SaveLoadSystemTest, SecondUnreadableTextInTheSameSecondGetsItsOwnKey) {
  rec.inner.SetText("Data", "first bad");
  StartSave();
  Destroy(SaveLoadSystem::Instance->object());
  Step();
  rec.inner.SetText("Data", "second bad");
  StartSave();
  std::vector<std::string> texts;
  for (const auto& k : UnreadableKeys()) texts.push_back(rec.inner.GetTextOr(k, ""));
  // Sorted by content, so the test does not depend on how the two keys are ordered.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first bad", "second bad"}));
}

// ---- A "Data" that holds no usable save text, and a readable previous copy

struct UnusableData {
  const char* name;
  StoredEntry entry;
  // Empty when the entry has no content worth keeping; the test then expects no key to be added.
  std::optional<std::string> kept;  // the text set aside, if any
  const char* says;                 // in the warning line
};
void PrintTo(const UnusableData& c, std::ostream* os) { *os << c.name; }

class UnusableDataSave : public SaveLoadSystemTest, public ::testing::WithParamInterface<UnusableData> {};

TEST_P(UnusableDataSave, StartsFromThePreviousSaveAndSaysSo) {
  SaveLoadData previous;
  previous.Game.Level.value = 4;
  // Put stores an entry of any kind, including those that SetText cannot produce.
  rec.inner.Put("Data", GetParam().entry);
  rec.inner.SetText("Data.previous", SaveText(previous));

  StartSave();
  EXPECT_EQ(Doc().Game.Level.Value(), 4);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(Log::Lines()[0].text.find(GetParam().says), std::string::npos) << Log::Lines()[0].text;
  EXPECT_NE(Log::Lines()[0].text.find("started from the previous save"), std::string::npos);
  const auto kept = UnreadableKeys();
  // An optional converts to true when it holds a value, even an empty string, so this asks whether
  // a copy is expected and not whether it has any characters.
  ASSERT_EQ(kept.size(), GetParam().kept ? 1u : 0u);
  if (GetParam().kept) {
    EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), *GetParam().kept);
  }
}

using Kind = StoredEntry::Kind;
// An integer is kept as its decimal text, "12". The blob is built with an explicit length of 2,
// because a string made from the bare literal would end at its leading zero byte. "Missing" has no
// "Data" at all, yet the previous copy shows that this is not a first launch, so it warns too.
INSTANTIATE_TEST_SUITE_P(
    SaveLoadSystem, UnusableDataSave,
    ::testing::Values(
        UnusableData{"Integer", StoredEntry{Kind::Integer, "", 12, ""}, "12", "is an integer, not a save text"},
        UnusableData{"Blob", StoredEntry{Kind::Other, std::string("\0{", 2), 0, "a blob of 2 bytes"},
                     std::string("\0{", 2), "is a blob of 2 bytes, not a save text"},
        UnusableData{"EmptyText", StoredEntry{Kind::Text, "", 0, ""}, std::nullopt, "is an empty text"},
        UnusableData{"UnreadableRow", StoredEntry{Kind::Unreadable, "", 0, "database disk image is malformed"},
                     std::nullopt, "cannot be read from the store (database disk image is malformed)"},
        UnusableData{"Missing", StoredEntry{}, std::nullopt, "there is no save under \"Data\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The document is the same fresh one as on a first launch, and there is no previous copy either.
// The warning is what tells the two apart, so a failed read must not be reported as a missing key.
TEST_F(SaveLoadSystemTest, AnUnreadableSaveIsNeverTakenForAFirstLaunch) {
  rec.inner.Put("Data", StoredEntry{Kind::Unreadable, "", 0, "disk I/O error"});
  StartSave();
  EXPECT_EQ(SaveText(Doc()), SaveText(SaveLoadData{}));
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(Log::Lines()[0].text.find("cannot be read from the store (disk I/O error)"), std::string::npos);
  EXPECT_NE(Log::Lines()[0].text.find("started from a fresh save"), std::string::npos);
}

// ---- A text with values this version cannot use

TEST_F(SaveLoadSystemTest, ATextWithValuesItCannotUseIsKeptInTheFirstWriteOverIt) {
  // Readable JSON in which Level is a text and Coins exceeds 32 bits. Both fall back to 0, while
  // SoundEnabled is usable and is read.
  const std::string text = R"({"Game":{"Level":{"Value":"7"},"Coins":{"Value":9999999999}},)"
                           R"("Settings":{"SoundEnabled":{"Value":false}}})";
  rec.inner.SetText("Data", text);
  rec.writes.clear();
  StartSave();
  EXPECT_EQ(Doc().Game.Level.Value(), 0);
  EXPECT_EQ(Doc().Game.Coins.Value(), 0);
  EXPECT_FALSE(Doc().Settings.SoundEnabled.Value());
  ASSERT_EQ(Log::Lines().size(), 1u);
  // The comma at the end is part of the check: the list goes on after the two unusable values.
  EXPECT_NE(Log::Lines()[0].text.find("(Game.Level, Game.Coins, "), std::string::npos) << Log::Lines()[0].text;
  EXPECT_TRUE(rec.writes.empty());  // loading still writes nothing

  Doc().Game.Coins.SetValue(5);
  ASSERT_EQ(rec.writes.size(), 1u);
  // The original text is stored in the very call that replaces it, so there is no moment at which
  // it exists nowhere.
  ASSERT_EQ(rec.writes[0].keys.size(), 3u);  // "Data", "Data.previous" and the kept text, together
  // Each wait ends a quiet period, so the changes to 6 and 7 are written separately, at once.
  StepSeconds(2);
  Doc().Game.Coins.SetValue(6);
  StepSeconds(2);
  Doc().Game.Coins.SetValue(7);

  std::vector<std::string> kept;
  for (const auto& key : rec.inner.Keys()) {
    if (key.rfind("Data.defaulted.", 0) == 0) kept.push_back(key);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), text);
  // Starts at 1 to pass over the write that kept the text. The later writes carry just "Data" and
  // "Data.previous": the copy is made once.
  for (size_t i = 1; i < rec.writes.size(); ++i) EXPECT_EQ(rec.writes[i].keys.size(), 2u);
}

}  // namespace

// ---- A text that is not the whole document: a changed byte inside a key ("Coins" as "Coin5")

namespace {

TEST_F(SaveLoadSystemTest, ADamagedKeyNameIsWarnedAboutAndTheTextKeptBeforeTheWritesOverIt) {
  SaveLoadData played;
  played.Game.Level.value = 9;
  played.Game.Coins.value = 4321;
  std::string text = SaveText(played);
  // The 7 counts the quotes: "Coins" with them is seven characters, and so is its replacement. The
  // text keeps its length and stays valid JSON, so only the check of the keys can notice the
  // change.
  text.replace(text.find("\"Coins\""), 7, "\"Coin5\"");
  rec.inner.SetText("Data", text);
  rec.writes.clear();

  StartSave();
  EXPECT_EQ(Doc().Game.Level.Value(), 9);
  // The 4321 is still in the text, but under a key the reader does not know, so the field has its
  // default.
  EXPECT_EQ(Doc().Game.Coins.Value(), 0);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(Log::Lines()[0].text.find("(Game.Coins missing, Game.Coin5 unknown)"), std::string::npos)
      << Log::Lines()[0].text;
  EXPECT_TRUE(rec.writes.empty());

  // The two writes after it (the first one and the one at the end of its quiet period) keep it.
  Doc().Game.Level.SetValue(10);
  // Falls into the quiet period of the write before it and is written during the two seconds that
  // follow. By then "Data.previous" holds the document with Level 10, so the damaged text survives
  // only under its own key.
  Doc().Game.Level.SetValue(11);
  StepSeconds(2);
  ASSERT_EQ(rec.writes.size(), 2u);
  std::vector<std::string> kept;
  for (const auto& key : rec.inner.Keys()) {
    if (key.rfind("Data.defaulted.", 0) == 0) kept.push_back(key);
  }
  // One copy after two writes, with the damaged text unchanged, so the 4321 can still be found in
  // it.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(rec.inner.GetTextOr(kept[0], ""), text);
}

}  // namespace
