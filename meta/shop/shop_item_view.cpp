// A shop grid cell.
#include "meta/shop/shop_item_view.h"

#include <string>

#include "platform/core/scene_object.h"
#include "util/text_format.h"

namespace Quorix::Shop {
namespace {
// Draws one shop cell from its item model and passes taps on to OnSelect. The lock state is not
// stored in the cell but read from the item's record through Locked(), so a cell shows a new
// unlock only after Init or Select runs again. OnCreated sets the look of an empty cell, which a
// filler keeps because it never receives a model.
template <class T>
void SetShown(const Ref<T>& element, bool shown) {
  if (T* e = element.Get()) e->object().SetActive(shown);
}
}  // namespace

void ShopItemView::OnCreated() {
  SetShown(outline, false);
  SetShown(curtain, true);
  SetShown(stateText, false);
}

void ShopItemView::OnFirstFrame() {
  if (Button* b = button.Get()) clickToken_ = b->onClick.Add([this] { Click(); });
}

void ShopItemView::OnDestroyed() {
  // The listener captures this cell, so it must not outlive it; a zero token means the first frame
  // never came and nothing was added.
  if (Button* b = button.Get(); b && clickToken_) b->onClick.Remove(clickToken_);
}

bool ShopItemView::Locked() const {
  const ::ShopItemData* record = model_ ? model_->ShopItemData() : nullptr;
  // A missing model or record counts as locked, which also makes Click ignore the cell.
  return !record || !record->IsUnlocked.Value();
}

void ShopItemView::Init(std::shared_ptr<Quorix::Shop::ShopItemModel> shopItemModel, bool selected) {
  model_ = std::move(shopItemModel);
  if (!model_) return;
  SetShown(outline, selected);
  SetShown(curtain, Locked());
  if (Image* i = image.Get()) i->sprite = model_->ItemSprite();
  if (TextLabel* t = nameText.Get()) t->text = model_->ItemName();
  if (TextLabel* t = costText.Get()) t->text = Format0("{0}", std::to_string(model_->ItemCost()));
  ShowOwnership(selected);
}

void ShopItemView::ShowOwnership(bool selected) {
  const bool locked = Locked();
  SetShown(priceTag, locked);
  SetShown(stateText, !locked);
  if (TextLabel* t = stateText.Get()) t->text = selected ? "SELECTED" : "OWNED";
}

void ShopItemView::Init(bool selected) {
  // `model_` is copied into the by-value parameter, so moving that back into `model_` does not
  // lose the item.
  if (model_) Init(model_, selected);
}

void ShopItemView::Select() {
  SetShown(outline, true);
  SetShown(curtain, Locked());
  if (model_) ShowOwnership(true);
}

void ShopItemView::Unselect() {
  SetShown(outline, false);
  if (model_) ShowOwnership(false);
}

void ShopItemView::Click() {
  if (!model_ || Locked()) return;
  OnSelect.Raise(model_);
}

}  // namespace Quorix::Shop
