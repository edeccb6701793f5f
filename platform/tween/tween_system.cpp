// TweenSystem: the pool of tween records, the per-frame pass, loops and the shapes of each kind of
// tween. Sequences are in tween_system_sequences.cpp.
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/math/trig.h"
#include "platform/ui/image.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Loop ends walked in one update at most; only absurdly short loops reach it, and they lose the
// rest of the frame's time instead of stalling the frame.
constexpr int kMaxLoopEndsPerUpdate = 1000;

// A swing that starts at 0, goes `vibrato` times back and forth and dies out at 1.
float PunchOffset(float k, int vibrato, float elasticity) {
  const float swings = static_cast<float>(std::max(vibrato, 1));
  const float wave = math::Sin(k * swings * kTwoPi);
  // Without a branch or a call: the sign of the swing follows no pattern a branch could learn.
  // (wave + |wave|) / 2 is the forward part, (wave - |wave|) / 2 the part back, both exact.
  const float size = std::fabs(wave);
  const float back = (wave - size) * 0.5f * std::clamp(elasticity, 0.0f, 1.0f);
  return ((wave + size) * 0.5f + back) * (1 - k);
}

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

float Hash01(uint32_t seed, int point, int axis) {
  const uint32_t h = Mix(seed ^ Mix(static_cast<uint32_t>(point) * 0x27D4EB2Du + static_cast<uint32_t>(axis)));
  return static_cast<float>(h >> 8) / 16777216.0f;
}

// The shake's turning points: none at both ends, alternating sides in between.
Vec3 ShakePoint(const TweenRecord& r, int i, int segments) {
  if (i <= 0 || i >= segments) return {};
  const float side = (i % 2 == 1) ? 1.0f : -1.0f;
  const float amplitude = r.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
  const float spread = std::clamp(r.randomness, 0.0f, 180.0f) / 180.0f;
  auto axis = [&](int a, float strength) {
    return strength == 0 ? 0.0f : strength * amplitude * side * (1 - spread * 2 * Hash01(r.seed, i, a));
  };
  return {axis(0, r.to.x), axis(1, r.to.y), axis(2, r.to.z)};
}

// The ends of the current swing are kept: they change only a few times over the duration.
Vec3 ShakeOffset(TweenRecord& r, float k) {
  const int segments = std::max(r.vibrato, 0) + 1;
  const float x = k * static_cast<float>(segments);
  const int j = std::min(static_cast<int>(x), segments - 1);
  if (j != r.shakeSegment) {
    r.shakeSegment = j;
    r.shakeFrom = ShakePoint(r, j, segments);
    r.shakeTo = ShakePoint(r, j + 1, segments);
  }
  return r.shakeFrom + (r.shakeTo - r.shakeFrom) * (x - static_cast<float>(j));
}

bool IsZero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// q turned further by Euler angles (degrees) about its own axes: q * Quat::Euler(degrees), in
// single precision, one axis at a time (yaw, then pitch, then roll, the order of Quat::Euler)
// and skipping the axes without a turn: the tweens need one every frame, and most turn about
// one axis only. Inlined on purpose: a small struct handed back through a call costs a stall.
[[gnu::always_inline]] inline Quat Turned(Quat q, Vec3 degrees) {
  constexpr float kHalfRadiansPerDegree = 3.14159265358979323846f / 360.0f;
  float s, c;
  if (degrees.y != 0) {
    math::SinCos(degrees.y * kHalfRadiansPerDegree, s, c);
    q = {q.x * c - q.z * s, q.w * s + q.y * c, q.x * s + q.z * c, q.w * c - q.y * s};
  }
  if (degrees.x != 0) {
    math::SinCos(degrees.x * kHalfRadiansPerDegree, s, c);
    q = {q.w * s + q.x * c, q.y * c + q.z * s, q.z * c - q.y * s, q.w * c - q.x * s};
  }
  if (degrees.z != 0) {
    math::SinCos(degrees.z * kHalfRadiansPerDegree, s, c);
    q = {q.x * c + q.y * s, q.y * c - q.x * s, q.w * s + q.z * c, q.w * c - q.z * s};
  }
  return q;
}

float Display(const TweenRecord& r, float time) {
  return (r.loopType == LoopType::Yoyo && r.loopIndex % 2 == 1) ? r.duration - time : time;
}

}  // namespace

float TweenRecord::TotalSeconds() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(std::max(loops, 1));
}

float TweenRecord::ChildDisplay(float local) const {
  if (duration <= 0) return 0;
  const int last = std::max(loops, 1) - 1;
  const int index = std::min(static_cast<int>(local / duration), last);
  const float time = std::min(local - static_cast<float>(index) * duration, duration);
  return (loopType == LoopType::Yoyo && index % 2 == 1) ? duration - time : time;
}

TweenSystem& TweenSystem::Current() { return Engine::Current().System<TweenSystem>(); }

TweenHandle TweenSystem::Create(TweenKind kind, Object* target, float duration, TweenRecord*& record) {
  uint32_t slot = freeHead_;
  if (slot != 0) {
    freeHead_ = At(slot).nextFree;
  } else {
    slot = Grow();
  }
  TweenRecord& r = At(slot);
  const uint32_t generation = r.generation;
  std::vector<SequenceEntry> entries = std::move(r.entries);  // keeps its capacity for reuse
  entries.clear();
  r = TweenRecord{};
  r.entries = std::move(entries);
  r.generation = generation;
  r.state = TweenRecord::State::Playing;
  r.kind = kind;
  r.duration = duration > 0 ? duration : 0;  // NaN and negative lengths play as zero
  r.inverseDuration = r.duration > 0 ? 1.0f / r.duration : 0;
  r.target = target;
  r.hasTarget = target != nullptr;
  r.targetId = target ? target->liveId() : LiveId{};
  r.createdFrame = Time::FrameCount();
  r.seed = NextSeed();
  playing_.push_back(slot);
  record = &r;
  return {slot, generation};
}

uint32_t TweenSystem::Grow() {
  if (size_ == 0) size_ = 1;  // slot 0 names nothing
  if ((size_ >> kChunkShift) >= chunks_.size()) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkMask + 1));
  return size_++;
}

TweenRecord* TweenSystem::Find(TweenHandle handle) {
  const uint32_t slot = handle.slot();
  if (slot == 0 || slot >= size_) return nullptr;
  TweenRecord& r = At(slot);
  if (r.generation != handle.generation() || r.state == TweenRecord::State::Free) return nullptr;
  return &r;
}

TweenRecord* TweenSystem::FindPlaying(TweenHandle handle) {
  TweenRecord* r = Find(handle);
  return (r && r->state == TweenRecord::State::Playing) ? r : nullptr;
}

size_t TweenSystem::playingCount() const {
  size_t n = 0;
  for (uint32_t slot : playing_) {
    const TweenRecord& r = At(slot);
    if (r.state == TweenRecord::State::Playing && r.parent == 0) ++n;
  }
  return n;
}

void TweenSystem::AfterRoutines() {
  const float dt = Time::Delta();
  const uint64_t frame = Time::FrameCount();
  // The last pass checked the target of every tween it showed, and every tween made since was
  // made on a live target: while no object has been removed since, they all live.
  const uint64_t removed = Object::RemovedCount();
  bool targetsAlive = removed == removedAtLastPass_;
  removedAtLastPass_ = removed;
  // Tweens created during the pass land at the end of the list and wait for the next frame.
  for (size_t i = 0; i < playing_.size(); ++i) {
    const uint32_t slot = playing_[i];
    TweenRecord& r = At(slot);
    if (r.state != TweenRecord::State::Playing || r.parent != 0 || r.createdFrame == frame) continue;
    // Most tweens are in the middle of a loop: shown at the new time, no loop end to walk.
    if (r.started && !(r.waited < r.delay) && r.kind != TweenKind::Sequence && dt < r.duration - r.loopTime) {
      r.loopTime += dt;
      if (!Apply(r, Display(r, r.loopTime), targetsAlive)) {
        End(r, TweenRecord::State::Killed);
      } else if (r.onUpdate) {
        Fire(slot, &TweenRecord::onUpdate);
        targetsAlive = targetsAlive && Object::RemovedCount() == removed;  // game code ran
      }
      continue;
    }
    Update(slot, dt);
    targetsAlive = targetsAlive && Object::RemovedCount() == removed;
  }
  if (!changed_) return;  // nothing ended: the list stays as it is
  changed_ = false;
  size_t kept = 0;
  for (uint32_t slot : playing_) {
    const TweenRecord& r = At(slot);
    // Owned by a sequence now, or already released with its sequence.
    if (r.parent != 0 || r.state == TweenRecord::State::Free) continue;
    if (r.state == TweenRecord::State::Playing) {
      playing_[kept++] = slot;
    } else {
      Release(slot);
    }
  }
  playing_.resize(kept);
}

void TweenSystem::End(TweenRecord& r, TweenRecord::State state) {
  r.state = state;
  changed_ = true;
}

void TweenSystem::Update(uint32_t slot, float dt) {
  TweenRecord& r = At(slot);
  if (r.waited < r.delay) {
    if (r.hasTarget && !r.targetId.Alive()) return End(r, TweenRecord::State::Killed);
    r.waited += dt;
    if (r.waited < r.delay) return;
    dt = r.waited - r.delay;
  }
  if (!r.started) Begin(r);
  Advance(slot, dt);  // every write checks the target first; a dead one kills the tween
  if (r.state == TweenRecord::State::Playing) FireUpdate(slot);
}

void TweenSystem::Begin(TweenRecord& r) {
  r.started = true;
  if (r.hasTarget && !r.targetId.Alive()) return;
  switch (r.kind) {
    case TweenKind::FillAmount:
      r.from = {static_cast<Image*>(r.target)->fillAmount, 0, 0};
      break;
    case TweenKind::LocalScale:
    case TweenKind::PunchScale:
      r.from = r.transform->localScale();
      break;
    case TweenKind::PunchPosition:
      r.from = r.transform->localPosition();
      break;
    case TweenKind::ShakeRotation:
      r.startRotation = r.transform->localRotation();
      break;
    case TweenKind::RotateBy:
      r.applied = {};
      break;
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
  }
}

void TweenSystem::Advance(uint32_t slot, float dt) {
  TweenRecord& r = At(slot);
  if (r.duration <= 0) {
    Show(slot, 0, 0);
    if (r.state == TweenRecord::State::Playing) Complete(slot);
    return;
  }
  float left = dt;
  for (int ends = 0;; ++ends) {
    if (r.state != TweenRecord::State::Playing) return;  // a callback ended it
    const float room = r.duration - r.loopTime;
    const float previous = Display(r, r.loopTime);
    if (left < room) {
      r.loopTime += left;
      Show(slot, previous, Display(r, r.loopTime));
      return;
    }
    left -= room;
    r.loopTime = r.duration;
    Show(slot, previous, Display(r, r.duration));
    if (r.state != TweenRecord::State::Playing) return;
    if (r.loops >= 0 && r.loopIndex + 1 >= std::max(r.loops, 1)) {
      Complete(slot);
      return;
    }
    if (ends >= kMaxLoopEndsPerUpdate) {
      if (std::isinf(left)) Complete(slot);
      return;
    }
    ++r.loopIndex;
    r.loopTime = 0;
    if (r.loopType == LoopType::Restart && r.kind == TweenKind::Sequence) RewindSequence(slot);
  }
}

void TweenSystem::Show(uint32_t slot, float previous, float time) {
  TweenRecord& r = At(slot);
  if (r.kind == TweenKind::Sequence) {
    ShowSequence(slot, previous, time);
  } else if (!Apply(r, time)) {
    End(r, TweenRecord::State::Killed);
  }
}

bool TweenSystem::Apply(TweenRecord& r, float time, bool targetAlive) {
  if (!targetAlive && r.hasTarget && !r.targetId.Alive()) return false;
  // A multiplication, not a division, on this path; the end itself stays exact.
  const float fraction = r.duration > 0 && time < r.duration ? time * r.inverseDuration : 1;
  const bool atEnd = fraction >= 1;
  const bool atStart = !(fraction > 0);
  const float k = EaseValue(r.ease, fraction);
  switch (r.kind) {
    case TweenKind::FillAmount: {
      const float v = atEnd ? r.to.x : (atStart ? r.from.x : r.from.x + (r.to.x - r.from.x) * k);
      static_cast<Image*>(r.target)->SetFillAmount(v);
      break;
    }
    case TweenKind::LocalScale: {
      const Vec3 v = atEnd ? r.to : (atStart ? r.from : r.from + (r.to - r.from) * k);
      r.transform->SetLocalScale(v);
      break;
    }
    case TweenKind::PunchScale:
    case TweenKind::PunchPosition: {
      const Vec3 v = (atEnd || atStart) ? r.from : r.from + r.to * PunchOffset(k, r.vibrato, r.elasticity);
      Transform& t = *r.transform;
      if (r.kind == TweenKind::PunchScale) {
        t.SetLocalScale(v);
      } else {
        t.SetLocalPosition(v);
      }
      break;
    }
    case TweenKind::ShakeRotation: {
      const Quat q = (atEnd || atStart) ? r.startRotation : Turned(r.startRotation, ShakeOffset(r, k));
      r.transform->SetLocalRotation(q);
      break;
    }
    case TweenKind::RotateBy: {
      // Only the change since the last update is applied, so other turns on the object add up.
      const Vec3 turned = atEnd ? r.to : (atStart ? Vec3{} : r.to * k);
      const Vec3 step = turned - r.applied;
      if (!IsZero(step)) {
        Transform& t = *r.transform;
        t.SetLocalRotation(Turned(t.localRotation(), step));
      }
      r.applied = turned;
      break;
    }
    case TweenKind::Callback:
    case TweenKind::Sequence:
      break;
  }
  return true;
}

void TweenSystem::Fire(uint32_t slot, std::function<void()> TweenRecord::*callback) {
  // Called from outside the record, so that the callback may replace itself or kill the tween.
  TweenRecord& r = At(slot);
  if (!(r.*callback)) return;
  const uint32_t generation = r.generation;
  std::function<void()> fn = std::move(r.*callback);
  r.*callback = nullptr;
  fn();
  TweenRecord& after = At(slot);
  if (after.generation == generation && !(after.*callback)) after.*callback = std::move(fn);
}

void TweenSystem::FireUpdate(uint32_t slot) {
  if (At(slot).onUpdate) Fire(slot, &TweenRecord::onUpdate);
}

void TweenSystem::Complete(uint32_t slot) {
  TweenRecord& r = At(slot);
  End(r, TweenRecord::State::Completed);
  FireUpdate(slot);
  std::function<void()> done = std::move(r.onComplete);
  r.onComplete = nullptr;
  if (done) done();
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
  TweenRecord* found = FindPlaying(handle);
  if (!found) return;
  TweenRecord& r = *found;
  const uint32_t slot = handle.slot();
  if (!complete || (r.hasTarget && !r.targetId.Alive())) {
    End(r, TweenRecord::State::Killed);
    return;
  }
  if (!r.started) Begin(r);
  if (r.parent != 0) {
    // A tween inside a sequence completes on its own; the sequence passes over it from now on.
    if (!Apply(r, r.ChildDisplay(r.TotalSeconds()))) {
      End(r, TweenRecord::State::Killed);
      return;
    }
    Complete(slot);
    return;
  }
  r.waited = r.delay;
  if (r.loops < 0) r.loops = r.loopIndex + 1;  // endless: to the end of the current loop
  if (r.kind != TweenKind::Sequence && r.loopIndex + 1 < r.loops) {
    // Plain tweens show any point directly: skip straight to the last loop.
    r.loopIndex = r.loops - 1;
    r.loopTime = 0;
  }
  Advance(slot, std::numeric_limits<float>::infinity());
}

int TweenSystem::KillTweensOf(LiveId target, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < playing_.size(); ++i) {
    const uint32_t slot = playing_[i];
    const TweenRecord& r = At(slot);
    if (r.state != TweenRecord::State::Playing || r.parent != 0 || !r.hasTarget || !(r.targetId == target)) continue;
    Kill(TweenHandle(slot, r.generation), complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::Release(uint32_t slot) {
  TweenRecord& r = At(slot);
  for (const SequenceEntry& e : r.entries) Release(e.slot);
  r.entries.clear();
  r.onComplete = nullptr;
  r.onUpdate = nullptr;
  r.state = TweenRecord::State::Free;
  r.target = nullptr;
  r.parent = 0;
  if (++r.generation == 0) r.generation = 1;
  r.nextFree = freeHead_;
  freeHead_ = slot;
}
