// Money: the spin and the bob, each leg chained from the end of the one before.
#include "gameplay/money.h"

#include "util/utils.h"

namespace {
constexpr float kSpinSeconds = 5.5f;
constexpr float kBobSeconds = 2;
constexpr float kBobHeight = 0.5f;
}  // namespace

void Money::OnFirstFrame() {
  Spin();
  Bob(true);
}

void Money::Spin() {
  Utils::RotateToTarget(*this, transform(), transform().localEulerAngles(), Vec3{0, 360, 0}, kSpinSeconds,
                        [this] { Spin(); });
}

void Money::Bob(bool up) {
  const Vec3 from = transform().position();
  const Vec3 to = from + Vec3{0, up ? kBobHeight : -kBobHeight, 0};
  Utils::MoveToTarget(*this, transform(), from, to, kBobSeconds, curve, [this, up] { Bob(!up); });
}
