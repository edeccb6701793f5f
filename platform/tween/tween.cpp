// Tween: the factories, each filling one fresh record of the TweenSystem.
#include "platform/tween/tween.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"

namespace {

// Create always points r at the fresh record, so the factories fill it without a null check. It is
// already in the playing list by then, but start values are only read in Begin, at its first
// update.
TweenHandle Make(TweenKind kind, Object* target, float seconds, TweenRecord*& r) {
  return TweenSystem::Current().Create(kind, target, seconds, r);
}

}  // namespace

TweenHandle Tween::FillAmount(Image& image, float to, float seconds) {
  TweenRecord* r = nullptr;
  const TweenHandle h = Make(TweenKind::FillAmount, &image, seconds, r);
  // A single number travels in x; Apply reads no other axis for this kind.
  r->to = {to, 0, 0};
  return h;
}

TweenHandle Tween::LocalScale(Transform& transform, Vec3 to, float seconds) {
  TweenRecord* r = nullptr;
  // The target is the owning object, whose live id is checked before a write; the transform
  // pointer is only followed after that check.
  const TweenHandle h = Make(TweenKind::LocalScale, &transform.object(), seconds, r);
  r->transform = &transform;
  r->to = to;
  return h;
}

TweenHandle Tween::PunchScale(Transform& transform, Vec3 punch, float seconds, int vibrato, float elasticity) {
  TweenRecord* r = nullptr;
  const TweenHandle h = Make(TweenKind::PunchScale, &transform.object(), seconds, r);
  r->transform = &transform;
  // Here `to` is an offset from the start, not an end value: Apply adds a share of it to `from`. A
  // vibrato below 1 swings once, and elasticity is clamped to 0..1 when the offset is computed.
  r->to = punch;
  r->vibrato = vibrato;
  r->elasticity = elasticity;
  return h;
}

TweenHandle Tween::PunchPosition(Transform& transform, Vec3 punch, float seconds, int vibrato, float elasticity) {
  TweenRecord* r = nullptr;
  const TweenHandle h = Make(TweenKind::PunchPosition, &transform.object(), seconds, r);
  r->transform = &transform;
  r->to = punch;
  r->vibrato = vibrato;
  r->elasticity = elasticity;
  return h;
}

TweenHandle Tween::ShakeRotation(Transform& transform, float seconds, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
  TweenRecord* r = nullptr;
  const TweenHandle h = Make(TweenKind::ShakeRotation, &transform.object(), seconds, r);
  r->transform = &transform;
  r->to = strength;
  // A vibrato of 10 gives 10 turning points and so 11 segments; zero or less leaves one segment
  // with both ends at rest, so nothing moves.
  r->vibrato = vibrato;
  r->randomness = randomness;
  r->fadeOut = fadeOut;
  return h;
}

TweenHandle Tween::RotateBy(Transform& transform, Vec3 degrees, float seconds) {
  TweenRecord* r = nullptr;
  const TweenHandle h = Make(TweenKind::RotateBy, &transform.object(), seconds, r);
  r->transform = &transform;
  // No start rotation is kept: each update turns the object by the difference from what was
  // applied before, so 90 degrees at half progress has added 45.
  r->to = degrees;
  return h;
}

Sequence Tween::NewSequence() {
  TweenRecord* r = nullptr;
  // Starts with length zero; the timeline grows as items are added.
  return Sequence(Make(TweenKind::Sequence, nullptr, 0, r));
}

int Tween::KillTweensOf(const Object& target, bool complete) {
  // Without an engine or a tween system there is nothing to kill, and the count is 0.
  Engine* engine = Engine::CurrentOrNull();
  TweenSystem* s = engine ? engine->FindSystem<TweenSystem>() : nullptr;
  return s ? s->KillTweensOf(target.liveId(), complete) : 0;
}

int Tween::KillTweensOf(const Transform& target, bool complete) { return KillTweensOf(target.object(), complete); }
