// The save document: the records of all persistent state, their defaults, and the document's
// stored text (compact JSON, keys in field order) with its writer and its reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/stored_value.h"

class GameData {
 public:
  StoredInt Level{0};            // level number, counted from 0, no upper bound
  StoredInt Coins{0};            // coin balance
  StoredInt CurSkinId{1};        // selected skin
  StoredInt ShowRandomSkin{-1};  // skin offered by the progress reward: -1 none chosen, 0 none left
  StoredInt SkinCost{1000};      // kept in the document; nothing reads it
  StoredBool TutorialShown{false};  // kept in the document; nothing reads it
};

class SettingsData {
 public:
  StoredBool SoundEnabled{true};
  StoredBool VibrationEnabled{true};
};

class TutorialData {
 public:
  StoredIntList Passed;  // tutorials passed, in the order they were passed
};

// The stored state of one shop item.
class ShopItemData {
 public:
  ShopItemData() = default;
  ShopItemData(int32_t idRef, int32_t skinId) : IdRef(idRef), SkinId(skinId) {}

  StoredBool IsUnlocked{false};
  StoredInt IdRef{0};   // identifier of the shop item this record belongs to
  StoredInt SkinId{0};  // skin of that item
};

class ShopData {
 public:
  // One record per shop item, added by the shop. Records live on the heap so that references to
  // them stay valid while the list grows.
  std::vector<std::unique_ptr<ShopItemData>> Items;

  // The first record, in list order, whose IdRef is `id`; null when there is none.
  ShopItemData* FindById(int32_t id) const;
  // The first record, in list order, whose SkinId is `skinId`; null when there is none.
  ShopItemData* FindBySkinId(int32_t skinId) const;
  // The records not yet unlocked, in list order; Items itself is left as it is.
  std::vector<ShopItemData*> GetLockedItems() const;
};

// The root. A new document is fresh: every value at its default.
class SaveLoadData {
 public:
  ::GameData Game;
  ::SettingsData Settings;
  ::TutorialData TutorialData;
  ::ShopData ShopData;
};

// The stored text of a document: compact JSON, records as objects with their field names as keys
// in field order, each stored value as {"Value":...}. Nothing else is written.
std::string SaveText(const SaveLoadData& data);

// Reads a stored text into `data`, which must be fresh: keys present in the text override the
// defaults, unknown keys are ignored, list items are appended. A value of the wrong JSON type, an
// integer outside 32 bits, or a list item of either kind is skipped (the default stays), and its
// path in the document ("Game.Coins", "TutorialData.Passed[2]") is added to `defaulted` if given:
// the text then holds something the next write would lose. A key of the document missing from the
// text, or a key this version does not know, is added to `gaps` if given ("Game.Coins missing",
// "Game.Coin5 unknown"): every text this version writes is whole, so such a text was written by
// something else or was damaged (a byte changed inside a key), and the next write would lose what
// it held too.
// Returns false, leaving `data` untouched and naming the reason in `problem`, when the text is not
// JSON, is not a JSON object, or is nested deeper than kMaxSaveDepth. Never throws.
bool ReadSaveText(std::string_view text, SaveLoadData& data, std::string& problem,
                  std::vector<std::string>* defaulted = nullptr, std::vector<std::string>* gaps = nullptr);

// The document itself is five levels deep (root, ShopData, Items, an item, a stored value); this
// leaves room for keys a later version might add, and keeps the reader's stack small whatever the
// stored text holds.
inline constexpr int kMaxSaveDepth = 32;
