// ShopItemView: one cell of the shop grid: the item's picture and name; its price while it is
// locked, "OWNED" or "SELECTED" once it is unlocked; a lock cover while the item is locked and a
// selection frame on the selected item. A click on an unlocked cell raises OnSelect; a locked
// cell, or a filler cell without an item, ignores clicks.
#pragma once

#include <memory>

#include "meta/shop/shop_item_model.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace Quorix::Shop {

class ShopItemView : public Component {
 public:
  Ref<Image> image;           // the item's picture
  Ref<Image> outline;         // the selection frame
  Ref<RectTransform> curtain;  // the lock cover
  Ref<TextLabel> nameText;
  Ref<TextLabel> costText;
  Ref<RectTransform> priceTag;  // the price row (coin and costText): shown while locked
  Ref<TextLabel> stateText;     // "OWNED" or "SELECTED" in place of the price once unlocked
  Ref<Button> button;         // the click target

  Event<std::shared_ptr<Quorix::Shop::ShopItemModel>> OnSelect;

  const std::shared_ptr<Quorix::Shop::ShopItemModel>& ShopItemModel() const { return model_; }

  void Init(std::shared_ptr<Quorix::Shop::ShopItemModel> shopItemModel, bool selected);
  // Fills the cell again with its item; a cell without one stays as it is.
  void Init(bool selected);
  void Select();
  void Unselect();

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const char* KindName() const override { return "ShopItemView"; }

 private:
  void Click();
  bool Locked() const;
  // The price while locked; once unlocked, whether the item is the one worn.
  void ShowOwnership(bool selected);

  std::shared_ptr<Quorix::Shop::ShopItemModel> model_;
  EventToken clickToken_ = 0;
};

}  // namespace Quorix::Shop
