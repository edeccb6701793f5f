// The shop's records at start-up.
#include "meta/shop/shop_item_records.h"

#include "platform/log/log.h"

namespace Quorix::Shop {

void ShopItemRecords::OnCreated() {
  if (Shop* s = shop.Get()) {
    s->BindItems();
  } else {
    Log::Warning("ShopItemRecords: no shop to bind", Describe());
  }
}

}  // namespace Quorix::Shop
