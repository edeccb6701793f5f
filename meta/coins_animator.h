// CoinsAnimator: the flying-coins effect. A run bursts coin images out of a sender, flies them
// into the receiver (normally the coin counter) and raises OnAnimationComplete once all have
// arrived. One image per 10 coins, up to maximumVisibleCoinsAmount. Runs may overlap; each owns
// its coins until they arrive. Coins still flying when the effect is disabled or destroyed are
// destroyed with it, so none is ever left on the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/math/vec.h"
#include "platform/ui/rect_transform.h"

class CoinsAnimator : public Component {
 public:
  Ref<RectTransform> receiver;           // where the coins fly to
  SceneTemplate coinImagePrefab;         // one coin: an element with a RectTransform and an Image
  float popUpRadius = 200;               // canvas units around the start
  float timeBeforeMove = 0.5f;           // seconds from the burst to the flight
  float popUpTime = 0.5f;                // nominal length of the burst
  Vec2 moveTimeMinMax{0.5f, 0.7f};       // flight length range, drawn per coin
  int32_t maximumVisibleCoinsAmount = 30;
  Event<> OnAnimationComplete;           // starts with one listener that does nothing

  CoinsAnimator();

  // Starts one run for a reward of `count` coins from `sender`; returns at once.
  void Animate(int32_t count, Transform& sender);
  // Coin images for a reward of `count` coins.
  int32_t VisibleCoins(int32_t count) const;
  // Coins of all runs that have not arrived yet.
  size_t flyingCount() const;

  void OnDisabled() override;
  const char* KindName() const override { return "CoinsAnimator"; }

 private:
  Routine Run(int32_t count, Ref<SceneObject> sender);
  Routine Burst(Ref<RectTransform> coin);
  Routine Flight(Ref<RectTransform> coin);

  std::vector<Ref<SceneObject>> coins_;  // created and not yet destroyed
};
