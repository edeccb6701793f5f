// Money: the spin, chained from the end of each turn, and the bob, one leg after the other.
#include "gameplay/money.h"

#include "platform/core/time.h"
#include "platform/math/math.h"
#include "util/utils.h"

namespace {
constexpr float kSpinSeconds = 5.5f;
constexpr float kBobSeconds = 2;
constexpr float kBobHeight = 0.5f;
}  // namespace

void Money::OnFirstFrame() {
  Spin();
  StartRoutine(Bob());
}

void Money::Spin() {
  Utils::RotateToTarget(*this, transform(), transform().localEulerAngles(), Vec3{0, 360, 0}, kSpinSeconds,
                        [this] { Spin(); });
}

// The legs move the world position as a timed move along the curve does (progress on the
// unscaled clock, the curve clamped to 0..1, the end written exactly), each from where the one
// before ended; run here, in one routine, so that no leg copies the curve.
Routine Money::Bob() {
  float direction = 1;
  while (true) {
    const Vec3 from = transform().position();
    const Vec3 to = from + Vec3{0, kBobHeight * direction, 0};
    float t = 0;
    while (t < 1) {
      transform().SetPosition(from + (to - from) * math::Clamp01(curve.Evaluate(t)));
      co_await NextFrame{};
      t += Time::UnscaledDelta() / kBobSeconds;
    }
    transform().SetPosition(to);
    direction = -direction;
  }
}
