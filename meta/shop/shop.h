// Shop: the skin shop screen. A grid of cells, one per authored item in order plus `fakeCount`
// inert filler cells, a 3D preview of the selected skin, selection of any unlocked skin, a random
// unlock of a locked skin for 500 coins and 100 coins for a rewarded video. While the coins do
// not reach the price, or once every skin is unlocked, the unlock control shows as unavailable,
// takes no coins, and a tap on it says why in `notice`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/shop/shop_item_model.h"
#include "meta/shop/shop_item_view.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/text_label.h"

namespace Quorix::Shop {

class Shop : public Component {
 public:
  static constexpr int32_t kUnlockCost = 500;
  static constexpr int32_t kVideoReward = 100;

  Ref<SceneObject> container;        // parent of the grid cells
  Ref<SceneObject> renderContainer;  // parent of the preview model
  SceneTemplate itemPrefab;          // one grid cell: an object with a ShopItemView
  std::vector<std::shared_ptr<ShopItemModel>> data;  // the authored items, in grid order
  std::map<int32_t, Ref<ShopItemView>> items;        // the real cells by their item's Id
  int32_t fakeCount = 0;             // filler cells after the real ones
  std::vector<Ref<Button>> shopButtons;  // hidden when one of the first items is open on start
  Ref<Button> unlockButton;          // the random unlock control
  Ref<PanelGroup> unlockGroup;       // dims the unlock control while it is unavailable
  Ref<TextLabel> notice;             // says why an unlock did not happen; hidden otherwise
  float noticeSeconds = 2.5f;        // how long the notice stays

  // Binds every item to its stored record, creating the records that are missing (in memory;
  // they are written with the next save). The records must exist before the skin progress
  // panel picks its target: ShopItemRecords calls this when the game starts, long before the
  // shop is first opened; opening the shop calls it again.
  void BindItems();

  // Refreshes the selection frames, lock covers and preview (the control that opens the shop).
  void Show();
  // Pays 500 coins for a random locked skin, unlocks and selects it. Nothing without enough
  // coins or without a locked skin.
  void UnlockRandom();
  // A rewarded video that pays 100 coins.
  void AddMoney();
  // Some item is still locked, so the unlock control can do something.
  bool CanUnlock() const;

  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "Shop"; }

 private:
  void SelectNewItem(std::shared_ptr<ShopItemModel> model);
  void SetModelToRenderContainer(const ShopItemModel& model);
  void RefreshUnlockControl();
  void OnCoinsChanged(int32_t coins);
  void ShowNotice(const std::string& text);
  Routine HideNoticeLater(float seconds);
  static int32_t CurrentSkin();

  RoutineHandle noticeRoutine_;
};

}  // namespace Quorix::Shop
