// Money: where an item is by its clock, and joining and leaving it.
#include "gameplay/money.h"

#include "gameplay/money_motion.h"
#include "platform/core/scene_object.h"
#include "platform/core/vicinity.h"
#include "platform/math/math.h"
#include "platform/math/quat.h"

namespace {
constexpr float kBobHeight = 0.5f;
constexpr Vec3 kSpinTo{0, 360, 0};
}  // namespace

void Money::OnFirstFrame() {
  Transform& t = transform();
  bobFrom_ = t.position();
  bobTo_ = bobFrom_ + Vec3{0, kBobHeight * bobDirection_, 0};
  spinFrom_ = t.localEulerAngles();
  moving_ = true;
  MoneyClock& clock = object().engine().System<MoneyMotion>().Join(*this);
  if (object().engine().System<Vicinity>().Near(bobFrom_)) Follow(clock);
}

void Money::OnDisabled() {
  if (!moving_) return;
  moving_ = false;
  // Left as it stands by now, waited-through legs included.
  if (MoneyMotion* motion = object().engine().FindSystem<MoneyMotion>()) motion->Leave(*this);
}

// Each leg's first step writes its start, each step after it the point its progress gives, the
// last one its end exactly; a spin's next turn starts from the angles its end reads back as,
// a bob's next leg from the position its end reads back as.
void Money::Follow(const MoneyClock& clock) {
  Transform& t = transform();
  for (; bobLegs_ < clock.bobLegs; ++bobLegs_) {
    t.SetPosition(bobTo_);
    bobDirection_ = -bobDirection_;
    bobFrom_ = t.position();
    bobTo_ = bobFrom_ + Vec3{0, kBobHeight * bobDirection_, 0};
  }
  t.SetPosition(bobFrom_ + (bobTo_ - bobFrom_) * math::Clamp01(curve.Evaluate(clock.bobProgress)));
  if (spinLegs_ < clock.spinLegs) {
    spinFrom_ = Quat::Euler(kSpinTo).EulerAngles();
    spinLegs_ = clock.spinLegs;
  }
  const float c = math::Clamp01(clock.spinProgress);
  t.SetLocalEulerAngles({spinFrom_.x + (kSpinTo.x - spinFrom_.x) * c, spinFrom_.y + (kSpinTo.y - spinFrom_.y) * c,
                         spinFrom_.z + (kSpinTo.z - spinFrom_.z) * c});
}
