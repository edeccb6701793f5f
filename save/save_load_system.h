// SaveLoadSystem: the save component. Loads the save document from the key-value store when it
// is created and writes the whole document back when stored values change, throttled by a quiet
// period: the first request writes at once, requests during the quiet period produce one more
// write when it ends.
//
// Keys in the store:
//   "Data"                     the document (compact JSON);
//   "Data.previous"            the document as it was before the latest write, written in the same
//                              transaction as "Data";
//   "Data.unreadable.<time>"   a text found under "Data" that could not be read, set aside at
//                              start-up (time in UTC, e.g. 20250131T174502Z); no write touches it.
//   "Data.previous.unreadable.<time>"  the same for an unreadable previous copy.
//   "Data.defaulted.<time>"    a text under "Data" that had values this version could not use (a
//                              number beyond 32 bits, a level as a text) or was not the whole
//                              document it writes (a key missing, or one it does not know: "Coin5"):
//                              what it lacks starts at its defaults, and the text is kept, in the
//                              first write, before it is lost.
//   "Data.previous.defaulted.<time>"  the same when the game started from the previous copy.
// A "Data" that cannot be used (not JSON, not a text, empty, or unreadable from the store) is
// replaced by the previous copy when that one reads, else by a fresh document, so the game always
// starts with a document attached; a warning says so. Only a store with neither key is a first
// launch.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "save/save_load_data.h"

class KeyValueStore;

class SaveLoadSystem : public Component {
 public:
  static constexpr std::string_view DataKey = "Data";
  static constexpr std::string_view PreviousKey = "Data.previous";
  static constexpr std::string_view UnreadableInfix = ".unreadable.";
  static constexpr std::string_view DefaultedInfix = ".defaulted.";

  // The registered save component (the first one created stays); read by every stored value.
  static SaveLoadSystem* Instance;

  float saveDelay = 1;     // length of the quiet period, seconds
  float delay = 0;         // time left in the running quiet period; 0 when none runs
  bool needSave = false;   // a write was requested during the quiet period
  KeyValueStore* store = nullptr;  // set by the scene builder; outlives every scene

  // The attached document; null only before loading (or without a store).
  SaveLoadData* Data() const { return data_.get(); }

  // Throttled write: inside a quiet period it only remembers the request.
  void Save();
  // Immediate write of the whole document; starts a new quiet period.
  void SaveData();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  Routine SaveTimer();
  std::unique_ptr<SaveLoadData> Load();
  // Reads the document under `key`; `lastText_` becomes the text that was read. Null when the key
  // holds nothing usable, and then `report` says what was wrong ("" when the key is absent); an
  // unusable value is set aside first.
  std::unique_ptr<SaveLoadData> ReadKey(std::string_view key, std::string& report);
  // The key to keep `text` under, "<key><infix><time>"; the existing one when the same text is
  // kept already (`present`).
  std::string AsideName(std::string_view key, const std::string& text, std::string_view infix, bool& present);
  // Keeps `text` under a key of its own now; returns the end of the report line.
  std::string SetAside(std::string_view key, const std::string& text, std::string_view infix);
  bool WriteDocument();

  std::unique_ptr<SaveLoadData> data_;
  // The text last read from or written to "Data": it becomes "Data.previous" at the next write.
  std::string lastText_;
  // A text read with values set to their defaults, and its key: kept aside by the first write.
  std::string keepKey_;
  std::string keepText_;
};
