// The human pilot: delayed and narrowed sight, an uneven finger, lapses and greed.
#include "app/human_pilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace {

constexpr float kWobbleSeconds = 0.6f;  // how slowly the aim wanders
constexpr float kGreedSeconds = 2;      // the mean length of a stretch of greed
constexpr float kLeastDrag = 5;         // pixels per frame: slower drags do not steer

}  // namespace

HumanPilot::HumanPilot(const SkillProfile& profile, uint64_t seed)
    : CoursePilot(Style::Play), profile_(profile), random_(seed) {
  // The level fades in, then a person takes a moment before the first drag: the enemies' walks
  // are at a different point on every attempt.
  settleFrames_ = 30 + static_cast<int>(random_.Uniform() * 90);
  calm_ = JudgementOf(Style::Play);
  calm_.horizon = static_cast<float>(profile.lookAhead);
  calm_.planSpeed = static_cast<float>(profile.sideSpeed);
  calm_.hazard.touch = static_cast<float>(profile.clearance);
  // Greedy: a hazard costs about as much as three money items, and only a real touch counts.
  greedy_ = calm_;
  greedy_.hazard = {0, -3};
  judgement_ = calm_;
}

float HumanPilot::FrameStep() {
  const double now = Time::SinceStart();
  const float dt = lastLook_ < 0 ? 0 : static_cast<float>(std::clamp(now - lastLook_, 0.0, 0.1));
  lastLook_ = now;
  return dt;
}

void HumanPilot::UpdateMoods(float dt) {
  if (lapseLeft_ > 0) {
    lapseLeft_ -= dt;
  } else if (random_.Chance(profile_.lapsesPerMinute / 60 * dt)) {
    lapseLeft_ = static_cast<float>(random_.Exponential(profile_.lapseSeconds));
  }
  if (greedLeft_ > 0) {
    greedLeft_ -= dt;
  } else {
    const double g = profile_.greed;
    if (random_.Chance(g / ((1 - g) * kGreedSeconds) * dt)) greedLeft_ = static_cast<float>(random_.Exponential(kGreedSeconds));
  }
  judgement_ = greedLeft_ > 0 ? greedy_ : calm_;
}

void HumanPilot::Steer(float error, float left) {
  const float dt = FrameStep();
  UpdateMoods(dt);
  const double now = Time::SinceStart();
  planned_.push_back({now, left + error});
  // Acts on the newest plan that is a reaction time old; while looking away, on the one it had.
  while (!planned_.empty() && planned_.front().time <= now - profile_.reactionSeconds) {
    if (lapseLeft_ <= 0) {
      perceived_ = planned_.front().fromLeftWall;
      perceiving_ = true;
    }
    planned_.pop_front();
  }
  if (!perceiving_) {
    Rest();
    return;
  }
  const float tau = kWobbleSeconds;
  wobble_ += -wobble_ * dt / tau + static_cast<float>(profile_.aimWobble * std::sqrt(2 * dt / tau) * random_.Gaussian());
  const float off = perceived_ + wobble_ - left;
  if (std::fabs(off) <= profile_.aimTolerance) {
    if (overshootLeft_ > 0) {
      overshootLeft_ -= dt;
      Drag(lastPixels_);
      return;
    }
    Rest();
    return;
  }
  const float unitsPerSecond = std::clamp(off * static_cast<float>(profile_.steerGain), -static_cast<float>(profile_.sideSpeed),
                                          static_cast<float>(profile_.sideSpeed));
  // One physics step moves the runner 0.01 units per pixel of the drag: 2 pixels a frame is one
  // unit a second.
  float pixels = unitsPerSecond * 2 * static_cast<float>(1 + profile_.speedNoise * random_.Gaussian());
  if (pixels * off <= 0 || std::fabs(pixels) < kLeastDrag) pixels = off > 0 ? kLeastDrag : -kLeastDrag;
  Drag(pixels);
  lastPixels_ = pixels;
  overshootLeft_ = static_cast<float>(profile_.overshootSeconds);
}

void HumanPilot::Hold() {
  // The view swings round at a corner: what was planned before it means nothing after it.
  UpdateMoods(FrameStep());
  planned_.clear();
  perceiving_ = false;
  overshootLeft_ = 0;
  Rest();
}

void HumanPilot::Rest() {
  Drag(static_cast<float>(profile_.driftPixels * random_.Gaussian()));
}
