// SaveAcrossClose: a closing page keeps what the lasting storage lacks; the next start takes it
// back only over the document it replaced.
#include "app/save_across_close.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/store/memory_store.h"

namespace {

using Outcome = SaveAcrossClose::Outcome;

// The three texts differ only in the level value, so a test can tell by plain text equality which
// one ended up in the store: kOld is the document replaced, kNew the one kept at closing, kOther
// one that matches neither.
const std::string kOld = R"({"Game":{"Level":{"Value":1}}})";
const std::string kNew = R"({"Game":{"Level":{"Value":2}}})";
const std::string kOther = R"({"Game":{"Level":{"Value":7}}})";

// The kept text as a closing page writes it, made by the class itself.
std::string KeptBy(const std::optional<std::string>& before, const std::string& after) {
  MemoryStore store;
  if (before) store.SetText("Data", *before);
  SaveAcrossClose save;
  // Start has to come before the second SetText: it makes `before` the base that the kept text is
  // tied to. Without `before` the store has no "Data" yet, which gives the kept text of a first
  // save.
  save.Start(store, "");
  store.SetText("Data", after);
  return save.ToKeep();
}

TEST(SaveAcrossCloseTest, KeepsOnlyWhatTheLastCopyLacks) {
  MemoryStore store;
  store.SetText("Data", kOld);
  SaveAcrossClose save;
  EXPECT_EQ(save.Start(store, ""), Outcome::NothingKept);
  EXPECT_EQ(save.ToKeep(), "") << "the lasting storage holds the store's document";
  store.SetText("Data", kNew);
  EXPECT_NE(save.ToKeep(), "");
  // Synced marks the store's present text as the lasting copy, so ToKeep is empty again until the
  // next change.
  save.Synced();
  EXPECT_EQ(save.ToKeep(), "");
}

struct StartCase {
  const char* name;
  std::optional<std::string> stored;  // "Data" in the store at the start
  std::string kept;
  Outcome outcome;
  std::optional<std::string> data;      // "Data" afterwards
  // Holds a text only where a stored document was really replaced; a first save has nothing to
  // move there.
  std::optional<std::string> previous;  // "Data.previous" afterwards
};

TEST(SaveAcrossCloseTest, TakesTheKeptDocumentOnlyOverTheOneItReplaced) {
  // The stored text decides: equal to the base gives Taken, equal to the kept text gives
  // AlreadyStored, anything else gives Outdated. A missing base matches only a missing document,
  // so kOther outdates a kept first save.
  const StartCase cases[] = {
      {"over the document it replaced", kOld, KeptBy(kOld, kNew), Outcome::Taken, kNew, kOld},
      {"a first save", std::nullopt, KeptBy(std::nullopt, kNew), Outcome::Taken, kNew, std::nullopt},
      {"the copy finished after all", kNew, KeptBy(kOld, kNew), Outcome::AlreadyStored, kNew, std::nullopt},
      {"the store moved on", kOther, KeptBy(kOld, kNew), Outcome::Outdated, kOther, std::nullopt},
      {"a save written since a first one was kept", kOther, KeptBy(std::nullopt, kNew), Outcome::Outdated, kOther,
       std::nullopt},
      {"not JSON", kOld, "{\"base\":", Outcome::Unusable, kOld, std::nullopt},
      {"no text", kOld, R"({"base":null})", Outcome::Unusable, kOld, std::nullopt},
      {"a number for the base", kOld, R"({"base":3,"text":"{}"})", Outcome::Unusable, kOld, std::nullopt},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStore store;
    if (c.stored) store.SetText("Data", *c.stored);
    SaveAcrossClose save;
    EXPECT_EQ(save.Start(store, c.kept), c.outcome);
    EXPECT_EQ(store.GetText("Data"), c.data);
    EXPECT_EQ(store.GetText("Data.previous"), c.previous);
  }
}

TEST(SaveAcrossCloseTest, ATakenDocumentIsKeptAgainUntilItsCopyFinishes) {
  MemoryStore store;
  store.SetText("Data", kOld);
  SaveAcrossClose save;
  ASSERT_EQ(save.Start(store, KeptBy(kOld, kNew)), Outcome::Taken);
  // The page closes again before the taken document reached the lasting storage.
  const std::string again = save.ToKeep();
  // Stands for the next start, where the lasting storage still holds kOld. Taken here shows that
  // `again` still names kOld as its base, although the first store already holds kNew.
  MemoryStore later;
  later.SetText("Data", kOld);
  SaveAcrossClose next;
  EXPECT_EQ(next.Start(later, again), Outcome::Taken);
  EXPECT_EQ(later.GetText("Data"), kNew);
  save.Synced();
  EXPECT_EQ(save.ToKeep(), "");
}

TEST(SaveAcrossCloseTest, AnUnreadableStoredDocumentIsLeftToTheSave) {
  MemoryStore store;
  StoredEntry blob;
  // The kept text is well formed here, so Unusable comes from the stored entry not being text. The
  // entry must stay as it was, and ToKeep must offer nothing in its place.
  blob.kind = StoredEntry::Kind::Other;
  blob.text = "\x01\x02";
  store.Put("Data", blob);
  SaveAcrossClose save;
  EXPECT_EQ(save.Start(store, KeptBy(kOld, kNew)), Outcome::Unusable);
  EXPECT_EQ(store.Read("Data").kind, StoredEntry::Kind::Other);
  EXPECT_EQ(save.ToKeep(), "");
}

}  // namespace
