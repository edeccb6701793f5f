// ShopItemModel: the authored description of one shop item (a skin), and its binding to the
// item's stored record. The identifier `Id` is authored with the item and never changes, so a
// stored unlock finds its item again in every launch.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/scene.h"
#include "save/save_load_data.h"

namespace Quorix::Shop {

class ShopItemModel {
 public:
  ShopItemModel() = default;
  ShopItemModel(int32_t id, int32_t skinId, std::string itemName, std::string itemSprite, SceneTemplate model,
                int32_t itemCost, bool openOnStart);

  bool openOnStart = false;  // unlocked from the first start

  int32_t Id() const { return id_; }
  int32_t SkinId() const { return skinId_; }
  const std::string& ItemName() const { return itemName_; }
  const std::string& ItemSprite() const { return itemSprite_; }
  const SceneTemplate& Model() const { return model_; }
  int32_t ItemCost() const { return itemCost_; }
  // The stored record, once Init has run; null before.
  ::ShopItemData* ShopItemData() const { return shopItemData_; }

  // Binds the item to its stored record (creating it when there is none, in memory only) and
  // unlocks it when it is open on start; a stored unlock is never taken back.
  void Init();

 private:
  int32_t id_ = 0;
  int32_t skinId_ = 0;
  std::string itemName_;
  std::string itemSprite_;
  SceneTemplate model_;
  int32_t itemCost_ = 0;
  ::ShopItemData* shopItemData_ = nullptr;
};

}  // namespace Quorix::Shop
