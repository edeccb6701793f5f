// The flying-coins layer: coins burst from where the win panel shows its reward and fly to the
// counter's coin. It never takes the pointer.
#include "content/overlay_screens.h"
#include "content/ui_parts.h"
#include "meta/coins_animator.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace ui_parts;

CoinsAnimator& AddFlyingCoins(SceneObject& overlay, const RectTransform& target, SceneObject*& winSource) {
  SceneObject& layer = Filling(overlay, "FlyingCoins");
  // The counter's coin, copied into this layer so that arriving coins draw over every panel.
  SceneObject& arrival = Filling(layer, "Arrival");
  Rect at = target.WorldRect();
  RectTransform& arrivalRect = *arrival.GetComponent<RectTransform>();
  arrivalRect.anchorMin = arrivalRect.anchorMax = {0, 0};
  arrivalRect.anchoredPosition = at.center();
  arrivalRect.sizeDelta = {at.width, at.height};
  winSource = &Element(layer, "WinRewardSource", kCentre, {-180, 225}, {10, 10});  // the win panel's coin

  CoinsAnimator& coins = layer.AddComponentWith<CoinsAnimator>([&arrivalRect](CoinsAnimator& a) {
    a.receiver = &arrivalRect;
    a.coinImagePrefab = SceneTemplate{"FlyingCoin", {}, {}, [](SceneObject& coin) {
                                        coin.AddComponentWith<RectTransform>([](RectTransform& r) { r.sizeDelta = {56, 56}; });
                                        Picture(coin, "coin", Color::White());
                                      }};
    a.popUpRadius = 180;
  });
  return coins;
}
