// The shop's items as authored data (content/shop_items.json, built into the program):
//
//   {"version": 1, "items": [{"id": 4101, "skinId": 1, "name": "Goldie", "sprite": "skin_blonde",
//     "model": "blonde", "cost": 500, "openOnStart": true}, ...]}
//
// - id: the item's identifier, kept in the save document with its unlock; it must never change
//   once released, or stored unlocks are lost. Whole number, unique, not 0.
// - skinId: the character skin the item applies (1, 2 or 3, the figures the runner has).
// - name: shown in the grid cell; sprite: the cell's picture (a built-in image or a PNG name).
// - model: the figure the preview shows: "blonde", "red" or "dark".
// - cost: the number shown in the cell (0 or more); openOnStart: unlocked from the first start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "meta/shop/shop_item_model.h"

struct ShopItemEntry {
  int32_t id = 0;
  int32_t skinId = 0;
  std::string name;
  std::string sprite;
  std::string model;
  int32_t cost = 0;
  bool openOnStart = false;
};

// Reads the items of a shop items text. False, naming the file (`source`), the entry and the
// field in `error`, when the text does not parse or breaks a rule; `out` is then left empty.
bool ReadShopItems(std::string_view text, std::string_view source, std::vector<ShopItemEntry>& out,
                   std::string& error);

// The text of content/shop_items.json as built into the program.
std::string_view BuiltInShopItemsText();

// The shop's item assets from the built-in text, with their preview figures; empty, with an
// error line in the log, when the text is refused.
std::vector<std::shared_ptr<Quorix::Shop::ShopItemModel>> ShopItems();
