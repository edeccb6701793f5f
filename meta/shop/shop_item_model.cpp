// A shop item and its stored record.
#include "meta/shop/shop_item_model.h"

#include <memory>

#include "platform/log/log.h"
#include "save/sls.h"
#include "util/extensions.h"

namespace Quorix::Shop {

ShopItemModel::ShopItemModel(int32_t id, int32_t skinId, std::string itemName, std::string itemSprite,
                             SceneTemplate model, int32_t itemCost, bool openOnStartValue)
    : openOnStart(openOnStartValue),
      id_(id),
      skinId_(skinId),
      itemName_(std::move(itemName)),
      itemSprite_(std::move(itemSprite)),
      model_(std::move(model)),
      itemCost_(itemCost) {}

void ShopItemModel::Init() {
  SaveLoadData* data = SLS::Data();
  if (!data) return;
  Log::Info("SLS DATA " + SaveText(*data));
  ::ShopItemData* record = data->ShopData.FindById(id_);
  if (!record) {
    // A new record starts as authored without asking for a write: it goes out with the next
    // one, so a first launch writes nothing until something changes.
    data->ShopData.Items.push_back(std::make_unique<::ShopItemData>(id_, skinId_));
    record = data->ShopData.Items.back().get();
    record->IsUnlocked.value = openOnStart;
    std::vector<int32_t> ids;
    for (const auto& item : data->ShopData.Items) ids.push_back(item->IdRef.Value());
    Log::Info("SLS items " + Extensions::Print(ids));
  }
  shopItemData_ = record;
  record->IsUnlocked.SetValue(record->IsUnlocked.Value() || openOnStart);
}

}  // namespace Quorix::Shop
