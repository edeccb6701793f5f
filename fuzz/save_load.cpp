// Fuzz target: start-up loading of the save with any "Data" and "Data.previous" (a text, an
// integer, a blob, an unreadable value or nothing). A document is always attached, it is the one
// the rules pick, and nothing the reader could not use (nor a text that was not the whole
// document) is lost after the next two writes.
//
// Input: byte 0 picks the kind of "Data" (low 3 bits) and of "Data.previous" (next 3 bits);
// bytes 1-2 are the length of the "Data" bytes that follow (little endian); the rest is
// "Data.previous".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"
#include "save/save_load_system.h"
#include "save/sls.h"

namespace {

StoredEntry Entry(int kind, const std::string& bytes) {
  switch (kind % 5) {
    case 0:
      return StoredEntry{};
    case 1:
      return StoredEntry{StoredEntry::Kind::Text, bytes, 0, {}};
    case 2:
      return StoredEntry{StoredEntry::Kind::Integer, {}, static_cast<int64_t>(bytes.size()) - 3, {}};
    case 3:
      return StoredEntry{StoredEntry::Kind::Other, bytes, 0, "a blob of " + std::to_string(bytes.size()) + " bytes"};
    default:
      return StoredEntry{StoredEntry::Kind::Unreadable, {}, 0, "disk I/O error"};
  }
}

// The document a text reads to, or null; `lossy` when the reader had to default something or the
// text was not the whole document (a key missing or unknown).
std::unique_ptr<SaveLoadData> Readable(const StoredEntry& entry, bool& lossy) {
  lossy = false;
  if (entry.kind != StoredEntry::Kind::Text || entry.text.empty()) return nullptr;
  auto data = std::make_unique<SaveLoadData>();
  std::string problem;
  std::vector<std::string> defaulted, gaps;
  if (!ReadSaveText(entry.text, *data, problem, &defaulted, &gaps)) return nullptr;
  lossy = !defaulted.empty() || !gaps.empty();
  return data;
}

// The bytes of a value that must survive, as a text under some key of the store.
std::string Kept(const StoredEntry& entry) {
  return entry.kind == StoredEntry::Kind::Integer ? std::to_string(entry.integer) : entry.text;
}

bool SomeKeyHolds(const MemoryStore& store, const std::string& text) {
  for (const std::string& key : store.Keys()) {
    if (store.GetText(key) == text) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 3) return 0;
  static const bool quiet = (Log::Quiet(), true);
  (void)quiet;
  Log::Clear();
  const size_t dataLength = std::min<size_t>(size - 3, bytes[1] | (bytes[2] << 8));
  const std::string dataBytes(reinterpret_cast<const char*>(bytes + 3), dataLength);
  const std::string previousBytes(reinterpret_cast<const char*>(bytes + 3 + dataLength), size - 3 - dataLength);
  const StoredEntry data = Entry(bytes[0] & 7, dataBytes);
  const StoredEntry previous = Entry((bytes[0] >> 3) & 7, previousBytes);

  MemoryStore store;
  store.Put(SaveLoadSystem::DataKey, data);
  store.Put(SaveLoadSystem::PreviousKey, previous);

  bool dataLossy = false, previousLossy = false;
  auto fromData = Readable(data, dataLossy);
  auto fromPrevious = Readable(previous, previousLossy);
  const SaveLoadData fresh;
  const std::string expected = SaveText(fromData ? *fromData : fromPrevious ? *fromPrevious : fresh);

  {
    Engine engine;
    SceneObject& object = engine.activeScene().CreateObject("Save", nullptr, true);
    object.AddComponentWith<SaveLoadSystem>([&](SaveLoadSystem& s) { s.store = &store; });
    FUZZ_CHECK(SLS::Data() != nullptr, "a document is attached");
    FUZZ_CHECK(SaveText(*SLS::Data()) == expected, "the document is Data, else the previous one, else fresh");
    const bool firstLaunch = data.kind == StoredEntry::Kind::Absent && previous.kind == StoredEntry::Kind::Absent;
    FUZZ_CHECK(firstLaunch || fromData || !Log::Lines().empty(), "an unusable save is never a silent first launch");

    // Two writes, a quiet period apart.
    SLS::Data()->Game.Coins.SetValue(SLS::Data()->Game.Coins.Value() + 1);
    for (int frame = 0; frame < 90; ++frame) engine.Frame(1.0 / 60);
    SLS::Data()->Game.Coins.SetValue(SLS::Data()->Game.Coins.Value() + 1);
  }

  // What the reader could not use is still in the store somewhere; what it could use is in "Data".
  const bool dataUsed = fromData != nullptr;
  if (!dataUsed || dataLossy) {
    if (data.kind != StoredEntry::Kind::Absent && data.kind != StoredEntry::Kind::Unreadable && !Kept(data).empty()) {
      FUZZ_CHECK(SomeKeyHolds(store, Kept(data)), "an unusable Data is kept");
    }
  }
  if (!dataUsed && (!fromPrevious || previousLossy)) {
    if (previous.kind != StoredEntry::Kind::Absent && previous.kind != StoredEntry::Kind::Unreadable &&
        !Kept(previous).empty()) {
      FUZZ_CHECK(SomeKeyHolds(store, Kept(previous)), "an unusable previous copy is kept");
    }
  }
  SaveLoadData now;
  std::string problem;
  FUZZ_CHECK(ReadSaveText(store.GetTextOr(SaveLoadSystem::DataKey, ""), now, problem), "Data holds a save text");
  return 0;
}
