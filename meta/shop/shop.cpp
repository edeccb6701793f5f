// The skin shop.
#include "meta/shop/shop.h"

#include "meta/coin_purse.h"
#include "gameplay/player_skins.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "save/sls.h"
#include "services/ads_helper.h"
#include "util/extensions.h"

namespace Quorix::Shop {

// Runs the skin shop on top of the save document: which skin is worn, which items are unlocked and
// how many coins there are live there, while the cells and the preview only mirror them. BindItems
// has to run before anything reads a lock state, because an unbound item has no record to ask.
// OnFirstFrame then builds the grid and subscribes to each real cell, so a tap on an unlocked cell
// arrives in SelectNewItem, which stores the choice and redraws frames and preview. UnlockRandom
// ends in the same method after paying.
int32_t Shop::CurrentSkin() {
  SaveLoadData* data = SLS::Data();
  // Without a save document skin 1 counts as the selected one.
  return data ? data->Game.CurSkinId.Value() : 1;
}

// An item already bound to its record in the current document is left as it is; a record of
// an earlier document (a game started again with the same items) is never looked at.
void Shop::BindItems() {
  SaveLoadData* doc = SLS::Data();
  for (const std::shared_ptr<ShopItemModel>& model : data) {
    if (!model) continue;
    const ::ShopItemData* current = doc ? doc->ShopData.FindById(model->Id()) : nullptr;
    if (!current || current != model->ShopItemData()) model->Init();
  }
}

void Shop::OnFirstFrame() {
  SceneObject* parent = container.Get();
  if (!parent) {
    Log::Error("Shop: no container for the grid", Describe());
    return;
  }
  BindItems();
  const int32_t current = CurrentSkin();
  for (const std::shared_ptr<ShopItemModel>& model : data) {
    if (!model) continue;
    // The first item with an Id keeps the cell; a later duplicate gets none, since `items` can
    // hold one view per Id.
    if (items.count(model->Id())) {
      Log::Error("Shop: item " + std::to_string(model->Id()) + " is listed twice", Describe());
      continue;
    }
    if (current == model->SkinId()) SetModelToRenderContainer(*model);
    SceneObject& cell = object().scene().Instantiate(itemPrefab, &parent->transform());
    ShopItemView* view = cell.GetComponent<ShopItemView>();
    if (!view) continue;
    view->Init(model, current == model->SkinId());
    view->OnSelect.Add(this, &Shop::SelectNewItem);
    items[model->Id()] = view;
  }
  // Fillers are never entered in `items`, given a model or subscribed to, so Show and
  // SelectNewItem pass them by.
  for (int32_t i = 0; i < fakeCount; ++i) object().scene().Instantiate(itemPrefab, &parent->transform());
  RefreshUnlockControl();
}

void Shop::Show() {
  // Tests the second and third authored items; index 0 is not consulted, and a short list or an
  // empty entry counts as not open.
  const auto openAt = [this](size_t i) { return i < data.size() && data[i] && data[i]->openOnStart; };
  if (openAt(1) || openAt(2)) {
    for (const Ref<Button>& b : shopButtons) {
      if (b) Extensions::SetInactive(*b);
    }
  }
  const int32_t current = CurrentSkin();
  for (auto& [id, cell] : items) {
    ShopItemView* view = cell.Get();
    if (!view || !view->ShopItemModel()) continue;
    const bool selected = current == view->ShopItemModel()->SkinId();
    view->Init(selected);
    if (selected) SetModelToRenderContainer(*view->ShopItemModel());
  }
  RefreshUnlockControl();
}

void Shop::SelectNewItem(std::shared_ptr<ShopItemModel> model) {
  SaveLoadData* doc = SLS::Data();
  // The lock is not checked here, so callers must pass an unlocked item: a cell raises OnSelect
  // only when unlocked, and UnlockRandom unlocks its pick first.
  if (!model || !doc || doc->Game.CurSkinId.Value() == model->SkinId()) return;
  doc->Game.CurSkinId.SetValue(model->SkinId());
  for (auto& [id, cell] : items) {
    if (ShopItemView* view = cell.Get()) view->Unselect();
  }
  if (auto it = items.find(model->Id()); it != items.end() && it->second) it->second->Select();
  SetModelToRenderContainer(*model);
  if (PlayerSkins::Instance) PlayerSkins::Instance->SetSkins();
}

void Shop::SetModelToRenderContainer(const ShopItemModel& model) {
  SceneObject* stage = renderContainer.Get();
  if (!stage) return;
  // Clearing comes before instantiating, as the new copy becomes a child of the same stage and
  // would be destroyed with the old one.
  Extensions::DestroyAllChild(stage->transform());
  SceneObject& copy = object().scene().Instantiate(model.Model(), &stage->transform());
  copy.transform().SetLocalPosition({0, 0, 0});
  copy.transform().SetLocalEulerAngles({0, 0, 0});
}

// An item without a record is not counted as locked here, although its cell draws it as locked;
// UnlockRandom gathers its candidates by the same test.
bool Shop::CanUnlock() const {
  for (const std::shared_ptr<ShopItemModel>& model : data) {
    const ::ShopItemData* record = model ? model->ShopItemData() : nullptr;
    if (record && !record->IsUnlocked.Value()) return true;
  }
  return false;
}

// The control stays pressable while it looks unavailable, so that a tap can say why.
void Shop::RefreshUnlockControl() {
  const bool available = CanUnlock() && CoinPurse::Balance() >= kUnlockCost;
  if (PanelGroup* g = unlockGroup.Get()) g->alpha = available ? 1.0f : 0.45f;
}

void Shop::OnCoinsChanged(int32_t) { RefreshUnlockControl(); }

void Shop::ShowNotice(const std::string& text) {
  TextLabel* label = notice.Get();
  if (!label) return;
  label->text = text;
  label->object().SetActive(true);
  // A countdown still running would hide the new notice early: with 2.5 seconds, a second tap 2
  // seconds after the first would show its text for only half a second.
  StopRoutine(noticeRoutine_);
  noticeRoutine_ = StartRoutine(HideNoticeLater(noticeSeconds));
}

Routine Shop::HideNoticeLater(float seconds) {
  co_await WaitSeconds(seconds);
  // The label is looked up again after the wait because it may have gone in the meantime.
  if (TextLabel* label = notice.Get()) label->object().SetActive(false);
}

void Shop::UnlockRandom() {
  std::vector<std::shared_ptr<ShopItemModel>> locked;
  for (const std::shared_ptr<ShopItemModel>& model : data) {
    const ::ShopItemData* record = model ? model->ShopItemData() : nullptr;
    if (record && !record->IsUnlocked.Value()) locked.push_back(model);
  }
  // With every skin unlocked there is nothing to buy: the coins stay where they are.
  if (locked.empty()) {
    ShowNotice("Every skin is unlocked");
    RefreshUnlockControl();
    return;
  }
  if (CoinPurse::Balance() < kUnlockCost) {
    ShowNotice("You need " + std::to_string(kUnlockCost) + " coins to unlock a skin");
    return;
  }
  // Every refusal has returned by now and `locked` has at least one entry, so coins are taken only
  // when there is a skin to give.
  CoinPurse::Add(-kUnlockCost);
  std::shared_ptr<ShopItemModel> pick = Extensions::GetRandom(locked);
  // Unlocking precedes selecting because the cell's Select reads the record to decide on the lock
  // cover.
  pick->ShopItemData()->IsUnlocked.SetValue(true);
  SelectNewItem(pick);
  // SelectNewItem returns early when the pick's skin is already the stored one; this redraw still
  // removes the lock cover then.
  if (auto it = items.find(pick->Id()); it != items.end() && it->second) it->second->Init(CurrentSkin() == pick->SkinId());
  // The payment alone does not settle the control: with 1000 coins and one locked skin, the 500
  // left still cover the price but nothing remains to unlock.
  RefreshUnlockControl();
}

void Shop::AddMoney() {
  AdsHelper* ads = AdsHelper::Instance();
  if (!ads || !ads->IsRewardedReady("GetSkinButton")) return;
  ads->ShowRewarded([](bool) { CoinPurse::Add(kVideoReward); });
}

// While the shop is open its unlock control follows the coins (a video's 100 may make it
// affordable).
void Shop::OnEnabled() {
  BindItems();
  if (SaveLoadData* doc = SLS::Data()) doc->Game.Coins.OnValueChanged.Add(this, &Shop::OnCoinsChanged);
  if (TextLabel* label = notice.Get()) label->object().SetActive(false);
  RefreshUnlockControl();
}

void Shop::OnDisabled() {
  if (SaveLoadData* doc = SLS::Data()) doc->Game.Coins.OnValueChanged.Remove(this, &Shop::OnCoinsChanged);
  if (PlayerSkins::Instance) PlayerSkins::Instance->SetSkins();
}

}  // namespace Quorix::Shop
