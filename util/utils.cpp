// Utils: the tween routines behind the overloads.
#include "util/utils.h"

#include <optional>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/math/vec.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using Callback = Utils::Callback;

// Runs timed changes of colours and transform properties, and plain waits, as routines on a host
// component. The public overloads settle the endpoints, the optional curve and the callback; the
// helpers Rotate, Scale and Move add the property and the clock. OneWay and BackAndForth then hold
// the frame loop: they add up progress, shape it, mix the endpoints and give the result to the
// target's Write, whose false return ends the routine. Tweens know nothing of each other, so two
// on the same property overwrite each other's values.
enum class Clock { Scaled, Unscaled };

// Colour and scale tweens pass Scaled, rotations and moves Unscaled; BackAndForth reads
// Time::Delta itself.
float StepOf(Clock clock) { return clock == Clock::Scaled ? Time::Delta() : Time::UnscaledDelta(); }

// Progress to interpolation factor: the progress itself without a curve, the curve's value with
// one; clamped so that a curve leaving 0..1 never carries the target past its endpoints.
struct Shape {
  std::optional<Curve> curve;
  // A curve value of 1.2 counts as 1 here, so an overshooting curve rests at the endpoint instead.
  float operator()(float t) const { return math::Clamp01(curve ? curve->Evaluate(t) : t); }
};
Shape Linear() { return {}; }
// Copies the curve into the routine's shape, because later frames evaluate it when the caller's
// curve may be gone; null means linear.
Shape Along(const Curve* curve) { return curve ? Shape{*curve} : Shape{}; }

// In floats a + (b - a) * c can miss b slightly at c = 1, so the routines write their end values
// unmixed.
Color Mix(Color a, Color b, float c) {
  return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
}
Vec3 Mix(Vec3 a, Vec3 b, float c) { return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c}; }

// Targets: Write returns false once the target is gone, which ends the routine.
struct OwnColor {
  Color value;
  bool Write(Color c) {
    value = c;
    return true;
  }
};

struct ImageColor {
  Ref<Image> image;
  bool Write(Color c) const {
    // Looked up at each write, since the image may be destroyed while the routine waits for a
    // frame.
    Image* i = image.Get();
    if (!i) return false;
    i->color = c;
    return true;
  }
};

enum class Property { LocalEuler, LocalScale, WorldPosition, LocalPosition };

struct TransformTarget {
  // Refers to the object and not to its Transform, because the Ref can report that its object is
  // gone and a plain Transform reference cannot.
  Ref<SceneObject> object;
  Property property;
  bool Write(Vec3 v) const {
    SceneObject* o = object.Get();
    if (!o) return false;
    Transform& t = o->transform();
    switch (property) {
      case Property::LocalEuler:
        t.SetLocalEulerAngles(v);
        break;
      case Property::LocalScale:
        t.SetLocalScale(v);
        break;
      case Property::WorldPosition:
        t.SetPosition(v);
        break;
      case Property::LocalPosition:
        t.SetLocalPosition(v);
        break;
    }
    return true;
  }
};

TransformTarget On(Transform& t, Property property) { return {Ref<SceneObject>(t.object()), property}; }

// Start value inside the call, one step per frame, progress accumulated step by step; the end
// value exactly once the progress is not below 1 (a NaN progress included), then the callback.
template <class Target, class Value>
Routine OneWay(Target target, Value from, Value to, float time, Shape shape, Clock clock, Callback p) {
  float t = 0;
  // Runs before the first wait. The shape applies at progress 0 too, so a curve that starts at 0.2
  // begins a fifth of the way along.
  if (!target.Write(Mix(from, to, shape(t)))) co_return;
  for (;;) {
    co_await NextFrame();
    // With time 2 and steps of 0.5, t goes 0.25, 0.5, 0.75, 1 and the fourth wait is the last. A
    // time of 0 gives infinity, or NaN for a step of 0, and ends after one frame; time must not be
    // negative, or t falls and never reaches 1.
    t += StepOf(clock) / time;
    // An ordered comparison with NaN is false, so testing t >= 1 instead would keep a NaN looping
    // forever.
    if (!(t < 1)) break;
    if (!target.Write(Mix(from, to, shape(t)))) co_return;
  }
  // Bypasses the curve: one that ends at 0.9 jumps the last tenth here.
  if (!target.Write(to)) co_return;
  // The routine writes nothing after this call, so p may start the next tween on the same target.
  if (p) p();
}

// Up to `to` and down to `from` in the same frame at the top, with one extra frame at `from`
// at the bottom before the next cycle.
Routine BackAndForth(TransformTarget target, Vec3 from, Vec3 to, float time, Shape shape, bool loop) {
  // Each half restarts at 0 and drops the excess past 1. With time 1 and steps of 0.4, each half
  // takes three frames and the bottom one more, so a cycle lasts 2.8 seconds, not 2.
  for (;;) {
    float t = 0;
    for (;;) {
      if (!target.Write(Mix(from, to, shape(t)))) co_return;
      co_await NextFrame();
      t += Time::Delta() / time;
      if (!(t < 1)) break;
    }
    if (!target.Write(to)) co_return;
    t = 0;
    for (;;) {
      // The curve runs forwards again with the endpoints swapped: 0.25 now means a quarter of the
      // way down, so the descent is not the climb played backwards.
      if (!target.Write(Mix(to, from, shape(t)))) co_return;
      co_await NextFrame();
      t += Time::Delta() / time;
      if (!(t < 1)) break;
    }
    if (!target.Write(from)) co_return;
    if (!loop) co_return;
    // Without this wait, a curve that starts above 0 would replace the bottom value before a frame
    // passes.
    co_await NextFrame();
  }
}

Routine WaitThenCall(float time, Callback p) {
  co_await WaitSeconds(time);
  if (p) p();
}

void Rotate(Component& host, Transform& obj, Vec3 from, Vec3 to, float time, Shape shape, Callback p) {
  host.StartRoutine(
      OneWay(On(obj, Property::LocalEuler), from, to, time, std::move(shape), Clock::Unscaled, std::move(p)));
}

void Scale(Component& host, Transform& obj, Vec3 from, Vec3 to, float time, Shape shape, Callback p) {
  host.StartRoutine(
      OneWay(On(obj, Property::LocalScale), from, to, time, std::move(shape), Clock::Scaled, std::move(p)));
}

void Move(Component& host, Transform& obj, Property property, Vec3 from, Vec3 to, float time, Shape shape,
          Callback p) {
  host.StartRoutine(OneWay(On(obj, property), from, to, time, std::move(shape), Clock::Unscaled, std::move(p)));
}

}  // namespace

void Utils::ColorChange(Component& host, Color toChange, Color from, Color to, float time) {
  ColorChange(host, toChange, from, to, time, Callback{});
}

void Utils::ColorChange(Component& host, Color toChange, Color from, Color to, float time, Callback p) {
  host.StartRoutine(OneWay(OwnColor{toChange}, from, to, time, Linear(), Clock::Scaled, std::move(p)));
}

void Utils::ColorChange(Component& host, Image& toChangeImage, Color from, Color to, float time, Callback p) {
  host.StartRoutine(
      OneWay(ImageColor{Ref<Image>(toChangeImage)}, from, to, time, Linear(), Clock::Scaled, std::move(p)));
}

void Utils::ColorChange(Component& host, Image& toChangeImage, Color from, Color to, float time) {
  ColorChange(host, toChangeImage, from, to, time, Callback{});
}

void Utils::RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time) {
  Rotate(host, objToMove, pos1, pos2, time, Linear(), {});
}

void Utils::RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p) {
  Rotate(host, objToMove, pos1, pos2, time, Linear(), std::move(p));
}

void Utils::RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                           const Curve& curve) {
  Rotate(host, objToMove, pos1, pos2, time, Along(&curve), {});
}

void Utils::RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                           const Curve& curve, Callback p) {
  Rotate(host, objToMove, pos1, pos2, time, Along(&curve), std::move(p));
}

void Utils::WaitForSecondsCourotine(Component& host, float time, Callback p) {
  host.StartRoutine(WaitThenCall(time, std::move(p)));
}

void Utils::ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, Callback p) {
  Scale(host, objToScale, from, to, time, Linear(), std::move(p));
}

void Utils::ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time,
                        const Curve& scaleCurve) {
  Scale(host, objToScale, from, to, time, Along(&scaleCurve), {});
}

void Utils::ScaleObject(Component& host, RectTransform& objToScale, Vec3 from, Vec3 to, float time, Callback p) {
  Scale(host, objToScale.transform(), from, to, time, Linear(), std::move(p));
}

void Utils::ScaleObject(Component& host, RectTransform& objToScale, Vec3 from, Vec3 to, float time) {
  Scale(host, objToScale.transform(), from, to, time, Linear(), {});
}

void Utils::ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time) {
  Scale(host, objToScale, from, to, time, Linear(), {});
}

void Utils::ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, const Curve& curve,
                        Callback p) {
  Scale(host, objToScale, from, to, time, Along(&curve), std::move(p));
}

// Takes the curve by pointer so that the form without one can pass null, and no callback, so
// nothing reports the end of a single pulse.
void Utils::ScaleBackAndForth(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time,
                              const Curve* curve, bool loop) {
  host.StartRoutine(BackAndForth(On(objToScale, Property::LocalScale), from, to, time, Along(curve), loop));
}

void Utils::MoveToTarget(Component& host, Transform& objToMove, Transform& pos1, Transform& pos2, float time,
                         const Curve* moveCurve, Callback p) {
  // Read now: the routine's first step runs inside this call, and the endpoints are not read again.
  Move(host, objToMove, Property::WorldPosition, pos1.position(), pos2.position(), time, Along(moveCurve),
       std::move(p));
}

// objToMove may also be pos1: the endpoints are read before the first write, so the move starts
// where the object stands.
void Utils::MoveToTarget(Component& host, Transform& objToMove, Transform& pos1, Transform& pos2, float time,
                         Callback p) {
  Move(host, objToMove, Property::WorldPosition, pos1.position(), pos2.position(), time, Linear(), std::move(p));
}

void Utils::MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time) {
  Move(host, objToMove, Property::WorldPosition, pos1, pos2, time, Linear(), {});
}

void Utils::MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                         const Curve& moveCurve) {
  Move(host, objToMove, Property::WorldPosition, pos1, pos2, time, Along(&moveCurve), {});
}

void Utils::MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                         const Curve& moveCurve, Callback p) {
  Move(host, objToMove, Property::WorldPosition, pos1, pos2, time, Along(&moveCurve), std::move(p));
}

void Utils::MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p) {
  Move(host, objToMove, Property::WorldPosition, pos1, pos2, time, Linear(), std::move(p));
}

void Utils::MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time) {
  Move(host, objToMove, Property::LocalPosition, pos1, pos2, time, Linear(), {});
}

void Utils::MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                              const Curve& curve) {
  Move(host, objToMove, Property::LocalPosition, pos1, pos2, time, Along(&curve), {});
}

void Utils::MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p) {
  Move(host, objToMove, Property::LocalPosition, pos1, pos2, time, Linear(), std::move(p));
}

// The flag only picks the setter; the points are not converted, so they must already be in the
// chosen space.
void Utils::MoveToTarget(Component& host, bool local, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time) {
  Move(host, objToMove, local ? Property::LocalPosition : Property::WorldPosition, pos1, pos2, time, Linear(), {});
}
