// The SQLite store: values as written, across reopening, and the files it makes and reads.
#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/memory_store.h"
#include "tests/platform/store/store_files.h"

using namespace store_test;
namespace fs = std::filesystem;

namespace {

// Runs the SQLite-backed store against real files at the fixture's paths. Many tests write through
// one store, let its scope end so the file is closed, then open the same path again and compare,
// which separates what reached the file from what was only held by the object. Others compare its
// key order with the memory store, put rows in through raw SQLite, or take snapshots of the folder
// to show that opening for reading leaves it unchanged. The sample values are shared by one writer
// helper and one checking helper.
struct Value {
  std::string key;
  std::optional<std::string> text;
  std::optional<int64_t> number;
};

const std::vector<Value>& SampleValues() {
  // Each entry sets exactly one of text and number, and the keys are distinct, so the key count
  // after writing equals the size of this list. "42" stored as text has to stay text: a column
  // with integer affinity would turn it into a number. The document is 1 << 20, or 1,048,576,
  // bytes long.
  static const std::vector<Value> values = {
      {"plain", "hello", std::nullopt},
      {"empty text", "", std::nullopt},
      {std::string("nul\0key", 7), std::string("a\0b", 3), std::nullopt},
      {"", "empty key", std::nullopt},
      {"not utf-8", "\xFF\xFE raw bytes", std::nullopt},
      {"document", std::string(1 << 20, 'd'), std::nullopt},
      {"digits as text", "42", std::nullopt},
      {"zero", std::nullopt, 0},
      {"lowest", std::nullopt, std::numeric_limits<int64_t>::min()},
      {"highest", std::nullopt, std::numeric_limits<int64_t>::max()},
  };
  return values;
}

void WriteSamples(KeyValueStore& store) {
  for (const Value& v : SampleValues()) {
    // The number is dereferenced only when text is unset, so an entry with neither would be
    // undefined behaviour.
    EXPECT_TRUE(v.text ? store.SetText(v.key, *v.text) : store.SetInt(v.key, *v.number)) << v.key;
  }
}

void ExpectSamples(const KeyValueStore& store) {
  for (const Value& v : SampleValues()) {
    SCOPED_TRACE(v.key);
    EXPECT_TRUE(store.HasKey(v.key));
    // Both getters run for every entry, so a value that came back under the wrong kind fails as
    // surely as a lost one.
    EXPECT_EQ(store.GetText(v.key), v.text);
    EXPECT_EQ(store.GetInt(v.key), v.number);
  }
}

TEST_F(SqliteStoreTest, ValuesComeBackAsWrittenBeforeAndAfterReopening) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    WriteSamples(*store);
    ExpectSamples(*store);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetText("missing"), std::nullopt);
  }
  // The first store went out of scope above. It has to, because opening a path that this program
  // still holds is refused.
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  ExpectSamples(*store);
  // Looking up "missing" earlier must not have added a row, or the count would be one too high.
  EXPECT_EQ(store->Keys().size(), SampleValues().size());
  EXPECT_EQ(store->path(), StorePath());
}

TEST_F(SqliteStoreTest, WritingOneKindReplacesTheOther) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetText("coins", "12"));
  ASSERT_TRUE(store->SetInt("coins", 12));
  EXPECT_EQ(store->GetText("coins"), std::nullopt);
  EXPECT_EQ(store->GetInt("coins"), 12);
  // The batch call is used here instead of SetText, so it too is shown to replace a number with
  // text under the same key.
  ASSERT_TRUE(store->SetTexts({{"coins", "twelve"}}));
  EXPECT_EQ(store->GetInt("coins"), std::nullopt);
  EXPECT_EQ(store->GetText("coins"), "twelve");
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"coins"});
}

TEST_F(SqliteStoreTest, DeleteRemovesOnlyThatKeyAndLastsAfterReopening) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetText("a", "1");
    store->SetInt("b", 2);
    EXPECT_TRUE(store->DeleteKey("a"));
    EXPECT_TRUE(store->DeleteKey("never written"));
    EXPECT_FALSE(store->HasKey("a"));
  }
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(SqliteStoreTest, KeysAreInTheSameAscendingOrderAsTheMemoryStore) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  MemoryStore memory;
  // The bytes 0x7F and 0xFF sit on either side of the signed char limit. Compared as signed, 0xFF
  // would sort before every ASCII letter; both stores have to compare bytes as unsigned.
  for (const char* key : {"level", "\xC3\xA9t\xC3\xA9", "Level", "", "level2", "a", "\x7F", "\xFF"}) {
    store->SetInt(key, 1);
    memory.SetInt(key, 1);
  }
  std::vector<std::string> keys = store->Keys();
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(keys, memory.Keys());
}

TEST_F(SqliteStoreTest, SetTextsWritesEveryEntryAndTheLastOfADuplicate) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetInt("b", 5);
    EXPECT_TRUE(store->SetTexts({{"a", "1"}, {"b", "2"}, {"a", "3"}}));
    // An empty batch succeeds and leaves the earlier entries as they were, which the checks after
    // reopening confirm.
    EXPECT_TRUE(store->SetTexts({}));
  }
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetText("a"), "3");
  EXPECT_EQ(store->GetText("b"), "2");
  EXPECT_EQ(store->GetInt("b"), std::nullopt);
}

TEST_F(SqliteStoreTest, MissingFoldersAreCreated) {
  const std::string path = (dir_ / "data" / "cashlane" / "store.db").string();
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("coins", 1));
  }
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("coins"), 1);
}

TEST_F(SqliteStoreTest, AnEmptyFileBecomesAStore) {
  // A zero-byte file is a valid empty database to SQLite, so Open sets it up as a store.
  // OpenToRead refuses the same file as Empty.
  WriteBytes(StorePath(), "");
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetText("a", "1"));
  EXPECT_EQ(store->GetText("a"), "1");
}

TEST_F(SqliteStoreTest, AnOpenStoreKeepsNoSharedMemoryFile) {
  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  store->SetInt("coins", 1);
  // SQLite in WAL mode normally keeps its index in a "-shm" file, but needs none when one
  // connection holds the database exclusively from the start.
  EXPECT_FALSE(fs::exists(StorePath() + "-shm"));
  EXPECT_FALSE(fs::exists(StorePath() + "-journal"));
}

TEST_F(SqliteStoreTest, ReadTellsAbsentFromValuesOfAnotherKind) {
  {
    auto store = OpenStore(StorePath());
    ASSERT_NE(store, nullptr);
    store->SetText("text", "t");
  }
  // Another program put a blob and a real number into our table.
  sqlite3* db = nullptr;
  // The raw connection opens only after the store's scope has ended, since an open store keeps the
  // file locked.
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
  // The insert names no columns, so it depends on the table having exactly two, key then value.
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES ('blob', x'00ff10'), ('real', 2.5)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = OpenStore(StorePath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Read("missing").kind, StoredEntry::Kind::Absent);
  EXPECT_EQ(store->Read("text").kind, StoredEntry::Kind::Text);
  const StoredEntry blob = store->Read("blob");
  EXPECT_EQ(blob.kind, StoredEntry::Kind::Other);
  // The length 3 is needed because the blob starts with a nul byte. The bytes are still handed
  // over in text although the kind is Other, while GetText gives nothing for the same key.
  EXPECT_EQ(blob.text, std::string("\0\xff\x10", 3));
  EXPECT_EQ(blob.problem, "a blob of 3 bytes");
  EXPECT_EQ(store->Read("real").kind, StoredEntry::Kind::Other);
  EXPECT_TRUE(store->HasKey("blob"));
  EXPECT_EQ(store->GetText("blob"), std::nullopt);
}

TEST_F(SqliteStoreTest, OpenToReadReadsTheLatestWritesAndChangesNothing) {
  const fs::path path = StorePath();
  MakeStoreKilledAfterWrites(path);
  const auto before = Snapshot(dir_);
  {
    std::string error;
    auto store = SqliteStore::OpenToRead(path.string(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetText("Data"), "{\"Game\":{\"Level\":{\"Value\":3}}}");
    EXPECT_FALSE(store->SetText("Data", "x"));
  }
  // The store is closed by now, so the comparison covers opening, reading, the refused write and
  // closing.
  EXPECT_EQ(Snapshot(dir_), before);

  // Where the game would make a new store, a look makes nothing.
  for (const auto& [name, refusal] : {std::pair{"missing.db", SqliteStore::Refusal::Missing},
                                      std::pair{"empty.db", SqliteStore::Refusal::Empty}}) {
    // Only the empty file is created, and before the snapshot, so that its own creation is not
    // counted as a change.
    if (std::string(name) == "empty.db") WriteBytes(dir_ / name, "");
    const auto files = Snapshot(dir_);
    std::string error;
    // Starting from None means that the expected refusal can only come from the call itself.
    SqliteStore::Refusal why = SqliteStore::Refusal::None;
    EXPECT_EQ(SqliteStore::OpenToRead((dir_ / name).string(), error, &why), nullptr);
    EXPECT_EQ(why, refusal) << name;
    EXPECT_EQ(Snapshot(dir_), files) << name;
  }
}

TEST_F(SqliteStoreTest, AStoreOfTheFirstVersionOpensAndIsMarkedWithTheCurrentOne) {
  const fs::path path = StorePath();
  MakeStoreWithFillers(path, "{\"Game\":{}}", "{}", 1);
  SetSchemaVersion(path, 0);
  {
    auto store = OpenStore(path.string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetText("Data"), "{\"Game\":{}}");
  }
  // Read after the store has closed, straight from the main file, so the new version must have
  // reached that file.
  const std::string bytes = ReadBytes(path);
  // The SQLite header keeps the user version as four big-endian bytes at offsets 60 to 63, so byte
  // 63 is the lowest one and equals the whole version while that is below 256.
  EXPECT_EQ(static_cast<unsigned char>(bytes[63]), SqliteStore::kSchemaVersion);
}

}  // namespace
