// The flying-coins effect: burst, hand-over to the receiver, flight.
#include "meta/coins_animator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/audio/sound.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"
#include "util/extensions.h"

namespace {

// Turns a reward into coin images that scatter from a sender and fly to a receiver. Each Animate
// call starts its own Run, which creates the coins, starts their bursts, waits, moves the
// surviving coins under the receiver and awaits their flights before raising the completion event.
// A Run keeps a private list of its coins, while coins_ gathers those of all runs so that
// OnDisabled can destroy them.
float Uniform(float lo, float hi) {
  if (!(hi > lo)) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(Extensions::RandomEngine());
}

// Draws points from the enclosing square and rejects those outside the circle, so the accepted
// ones are spread evenly over the disc.
Vec2 InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Uniform(-1, 1), Uniform(-1, 1)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

// Moves the element under `parent`, keeping its place on the screen.
void ReparentKeepingPlace(RectTransform& element, RectTransform& parent) {
  // Flight starts from the anchored position left here; without the correction the coin would jump
  // when its parent changes.
  const Vec2 before = element.WorldRect().center();
  element.object().transform().SetParent(&parent.object().transform(), false);
  const Vec2 after = element.WorldRect().center();
  element.anchoredPosition = element.anchoredPosition + (before - after);
}

}  // namespace

CoinsAnimator::CoinsAnimator() {
  OnAnimationComplete.Add([] {});
}

int32_t CoinsAnimator::VisibleCoins(int32_t count) const {
  // Integer division drops the rest: 9 gives no image, 57 gives 5, and 1000 gives 100, cut to 30
  // by the default limit. The inner max keeps the clamp bounds in order if the limit is negative.
  return std::clamp(count / 10, 0, std::max(0, maximumVisibleCoinsAmount));
}

size_t CoinsAnimator::flyingCount() const {
  return static_cast<size_t>(std::count_if(coins_.begin(), coins_.end(), [](const Ref<SceneObject>& c) {
    return c && !c->destroyPending();
  }));
}

void CoinsAnimator::Animate(int32_t count, Transform& sender) { StartRoutine(Run(count, Ref<SceneObject>(sender.object()))); }

Routine CoinsAnimator::Run(int32_t count, Ref<SceneObject> sender) {
  std::vector<Ref<RectTransform>> mine;
  const int32_t n = VisibleCoins(count);
  for (int32_t i = 0; i < n && sender; ++i) {
    SceneObject& coin = object().scene().Instantiate(coinImagePrefab, &sender->transform());
    coins_.emplace_back(coin);
    if (auto* rect = coin.GetComponent<RectTransform>()) mine.emplace_back(rect);
  }
  for (const Ref<RectTransform>& coin : mine) StartRoutine(Burst(coin));

  co_await WaitSeconds(timeBeforeMove);

  std::vector<Routine> flights;
  for (const Ref<RectTransform>& coin : mine) {
    if (!coin) continue;
    if (RectTransform* to = receiver.Get()) ReparentKeepingPlace(*coin, *to);
    flights.push_back(Flight(coin));
  }
  co_await StartRoutine(Extensions::WaitAll(*this, std::move(flights)));
  co_await WaitSeconds(0.1);
  // Only dead entries are removed, because an overlapping run may still have coins in flight.
  std::erase_if(coins_, [](const Ref<SceneObject>& c) { return !c || c->destroyPending(); });
  OnAnimationComplete.Raise();
}

Routine CoinsAnimator::Burst(Ref<RectTransform> coin) {
  float p = 0;
  // With popUpTime 0.5 the speed lies between 1.9 and 2.1 per second, so bursts last about 0.48 to
  // 0.53 seconds and the coins do not move in step.
  const float speed = 1.0f / popUpTime + Uniform(-0.1f, 0.1f);
  const Vec2 start = coin ? coin->anchoredPosition : Vec2{};
  const Vec2 end = InsideUnitCircle() * popUpRadius;
  while (p < 1 && coin) {
    p += speed * Time::Delta();
    const float t = std::clamp(p, 0.0f, 1.0f);
    coin->anchoredPosition = start + (end - start) * t;
    coin->object().transform().SetLocalScale({t, t, t});
    co_await NextFrame{};
  }
}

Routine CoinsAnimator::Flight(Ref<RectTransform> coin) {
  float p = 0;
  // The floor of a millisecond prevents a division by zero when the range is set to 0.
  const float speed = 1.0f / std::max(1e-3f, Uniform(moveTimeMinMax.x, moveTimeMinMax.y));
  const Vec2 start = coin ? coin->anchoredPosition : Vec2{};
  const Vec2 end{0, 0};
  while (p < 1 && coin) {
    p += speed * Time::Delta();
    const float eased = EaseValue(Ease::OutCubic, p);
    coin->anchoredPosition = start + (end - start) * eased;
    co_await NextFrame{};
  }
  if (!coin) co_return;
  Sound::Play(SoundEffect::Coins);  // the coin has reached the counter
  Destroy(coin->object());
}

void CoinsAnimator::OnDisabled() {
  for (const Ref<SceneObject>& coin : coins_) {
    if (coin && !coin->destroyPending()) Destroy(*coin);
  }
  coins_.clear();
}
