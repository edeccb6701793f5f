// ShopItemRecords: binds the shop's items to their stored records when the game starts. The
// shop's own screen stays inactive until it is first opened, and the skin progress panel picks
// its gift among the stored records: without them a new save would find no locked skin. Put it
// on an object that is active from the start, made after the save component (which has read the
// save by then); the records are made in memory only, so a first launch still writes nothing.
#pragma once

#include "meta/shop/shop.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace Quorix::Shop {

class ShopItemRecords : public Component {
 public:
  Ref<Shop> shop;  // whose items are bound

  void OnCreated() override;
  const char* KindName() const override { return "ShopItemRecords"; }
};

}  // namespace Quorix::Shop
