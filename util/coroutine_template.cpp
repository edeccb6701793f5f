// CoroutineTemplate: the bodies of the ready-made routines.
#include "util/coroutine_template.h"

#include <string>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

using Settings = CoroutineTemplate::Settings;
using Axis = CoroutineTemplate::Axis;

namespace {

// Receives each interpolation factor; false when its target is gone and the routine must end.
using FactorSink = std::function<bool(float)>;

// Returns void so that a routine can log and end in one statement, `co_return MissingAction(...)`.
void MissingAction(const char* what) { Log::Error(std::string(what) + ": no action given; the routine ends"); }

// The curve routine behind LerpCoroutine, ChangeAlpha and ScaleTo.
Steps CurveBody(float time, FactorSink value, CoroutineTemplate::Callback onEnd, Settings settings) {
  // Settings is a by-value parameter, so it lives in the coroutine frame and this reference stays
  // valid across every yield, even when the caller passed the default temporary.
  const Curve& curve = settings.curve;
  // Without a positive delay the early value is skipped as well; the cycle below delivers its own
  // start value anyway. The delay sits outside the loop, so repeats do not wait for it again.
  if (settings.delay > 0) {
    if (settings.invokeOnceBeforeDelay && !value(curve.Evaluate(0))) co_return;
    co_yield StepWait::Seconds(settings.delay);
  }
  for (;;) {
    float t = 0;
    // The loop stops short of the end value, which is delivered separately below. With time 1 and
    // frames of 0.4 s the progress is 0, 0.4, 0.8; then t is 1.2 and the loop ends. A time of zero
    // or less skips the loop, so nothing is divided by zero.
    while (t < time) {
      if (!value(curve.Evaluate(t / time))) co_return;
      co_yield StepWait::Frame();
      t += Time::Delta();
    }
    if (settings.pingPong) {
      // Dropping the overshoot of the way up makes the first step back exactly progress 1, so the
      // end value is not missed. With time 1 and frames of 0.4 s the way back gives 1, 0.6, 0.2,
      // and the line after the loop gives 0.
      t = time;
      while (t > 0) {
        if (!value(curve.Evaluate(t / time))) co_return;
        co_yield StepWait::Frame();
        t -= Time::Delta();
      }
      if (!value(curve.Evaluate(0))) co_return;
    } else if (!value(curve.Evaluate(1))) {
      co_return;
    }
    // Called once per cycle, so a repeating routine calls it many times. A sink that returned
    // false has already ended the routine, and onEnd is then not called.
    if (onEnd) onEnd();
    // Waited after every cycle, the last one too: a chain's next link starts after it.
    co_yield StepWait::Seconds(settings.interval);
    if (!settings.repeat) co_return;
  }
}

Steps WaitAndDo(float time, CoroutineTemplate::Callback action) {
  co_yield StepWait::Seconds(time);
  // The check comes after the wait, so a missing action is reported only once the time has passed.
  if (!action) co_return MissingAction("WaitAndDoCoroutine");
  action();
}

Steps DoAfterNextFrame(CoroutineTemplate::Callback action) {
  co_yield StepWait::Frame();
  if (!action) co_return MissingAction("DoAfterNextFrameCoroutine");
  action();
}

Steps RepeatCounted(int repetitions, float interval, std::function<void(int)> action,
                    CoroutineTemplate::Callback onEnd) {
  // The wait comes before each call: 3 repetitions at 2 seconds call the action at about 2, 4 and
  // 6 seconds. Zero or negative repetitions go straight to onEnd, while a missing action ends the
  // routine without it.
  for (int i = 0; i < repetitions; ++i) {
    co_yield StepWait::Seconds(interval);
    if (!action) co_return MissingAction("RepeatCoroutine");
    action(i);
  }
  if (onEnd) onEnd();
}

Steps RepeatEndless(float interval, std::function<void(int)> action) {
  // Here the call comes before the wait, so an interval of 2 seconds gives calls at about 0, 2 and
  // 4 seconds.
  for (int i = 0;; ++i) {
    if (!action) co_return MissingAction("RepeatCoroutine");
    action(i);
    co_yield StepWait::Seconds(interval);
  }
}

FactorSink FloatSink(float from, float to, std::function<void(float)> action) {
  // The replacement sink logs at the first factor and returns false, so CurveBody ends after a
  // single error. In a chain the next link still starts, since the body has simply ended.
  if (!action) return [](float) { MissingAction("LerpCoroutine"); return false; };
  return [from, to, action = std::move(action)](float k) {
    // The factor is not clamped: from 10 to 20, a factor of 1.1 gives 21.
    action(from + (to - from) * k);
    return true;
  };
}

FactorSink VecSink(Vec3 from, Vec3 to, std::function<void(Vec3)> action) {
  if (!action) return [](float) { MissingAction("LerpCoroutine"); return false; };
  return [from, to, action = std::move(action)](float k) {
    action(from + (to - from) * k);
    return true;
  };
}

template <class Graphic>
FactorSink AlphaSink(Graphic& graphic, float to) {
  // The colour is read once, when the sink is built, and all four channels are written from it at
  // each step. A change made to r, g or b by other code during the fade is therefore overwritten.
  const Color from = graphic.color;
  const Color end{from.r, from.g, from.b, to};
  // The graphic may be destroyed while the fade runs on another host, so it is held through a Ref
  // and looked up again for each factor.
  return [target = Ref<Graphic>(graphic), from, end](float k) {
    Graphic* g = target.Get();
    if (!g) return false;
    g->color = Color::LerpUnclamped(from, end, k);
    return true;
  };
}

// Writes only the components the axis names; an unknown axis changes nothing.
Vec3 FilterAxis(Vec3 now, Vec3 value, Axis axis) {
  // The numbers are the Axis values. For XZ (4), x and z come from the new value and y keeps its
  // present one.
  const int a = static_cast<int>(axis);
  const bool x = a == 0 || a == 3 || a == 4 || a == 6;
  const bool y = a == 1 || a == 3 || a == 5 || a == 6;
  const bool z = a == 2 || a == 4 || a == 5 || a == 6;
  return {x ? value.x : now.x, y ? value.y : now.y, z ? value.z : now.z};
}

FactorSink ScaleSink(Transform& transform, Vec3 target, Axis axis) {
  // The start scale is taken when ScaleTo is called, not when a chain link starts: a link built at
  // scale 1 begins from 1 even if an earlier link has since scaled the object to 2.
  const Vec3 from = transform.localScale();
  return [object = Ref<SceneObject>(transform.object()), from, target, axis](float k) {
    SceneObject* o = object.Get();
    if (!o) return false;
    Transform& t = o->transform();
    // The present scale is read again at each step, so components outside the axis keep what other
    // code gives them meanwhile.
    t.SetLocalScale(FilterAxis(t.localScale(), from + (target - from) * k, axis));
    return true;
  };
}

}  // namespace

Settings::Settings() : curve(CoroutineTemplate::LinearCurve()) {}

// The curve is copied, so the pointer need only be valid during this call.
Settings::Settings(bool invokeOnceBeforeDelay_, float delay_, bool pingPong_, bool repeat_, float interval_,
                   const Curve* curve_)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay_),
      delay(delay_),
      pingPong(pingPong_),
      repeat(repeat_),
      interval(interval_),
      curve(curve_ ? *curve_ : CoroutineTemplate::LinearCurve()) {}

Curve CoroutineTemplate::LinearCurve() { return Curve::Linear(0, 0, 1, 1); }
Curve CoroutineTemplate::EaseInOutCurve() { return Curve::EaseInOut(0, 0, 1, 1); }

std::shared_ptr<CoroutineItem> CoroutineTemplate::LerpCoroutine(Component& host, float time, float from, float to,
                                                                std::function<void(float)> action, Callback onEnd,
                                                                const Settings& settings) {
  return CoroutineItem::Create(
      host, MakeSteps(CurveBody(time, FloatSink(from, to, std::move(action)), std::move(onEnd), settings)), true);
}

// With chainHead false the item waits until an earlier link starts it. Then links a copy of the
// item it is given, so the running link is the one Then returns, not the one returned here.
std::shared_ptr<CoroutineChainItem> CoroutineTemplate::LerpCoroutine(Component& host, bool chainHead, float time,
                                                                     float from, float to,
                                                                     std::function<void(float)> action,
                                                                     Callback onEnd, const Settings& settings) {
  return CoroutineChainItem::Create(
      host, MakeSteps(CurveBody(time, FloatSink(from, to, std::move(action)), std::move(onEnd), settings)),
      chainHead);
}

std::shared_ptr<CoroutineChainItem> CoroutineTemplate::LerpCoroutine(Component& host, bool chainHead, float time,
                                                                     Vec3 from, Vec3 to,
                                                                     std::function<void(Vec3)> action,
                                                                     Callback onEnd, const Settings& settings) {
  return CoroutineChainItem::Create(
      host, MakeSteps(CurveBody(time, VecSink(from, to, std::move(action)), std::move(onEnd), settings)), chainHead);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::WaitAndDoCoroutine(Component& host, float time, Callback action) {
  return CoroutineItem::Create(host, MakeSteps(WaitAndDo(time, std::move(action))), true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::DoAfterNextFrameCoroutine(Component& host, Callback action) {
  return CoroutineItem::Create(host, MakeSteps(DoAfterNextFrame(std::move(action))), true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::RepeatCoroutine(Component& host, int repetitions, float interval,
                                                                  std::function<void(int)> action, Callback onEnd) {
  return CoroutineItem::Create(
      host, MakeSteps(RepeatCounted(repetitions, interval, std::move(action), std::move(onEnd))), true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::RepeatCoroutine(Component& host, float interval,
                                                                  std::function<void(int)> action) {
  return CoroutineItem::Create(host, MakeSteps(RepeatEndless(interval, std::move(action))), true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::ChangeAlpha(Component& host, float time, Image& graphic, float to,
                                                              Callback onEnd, const Settings& settings) {
  return CoroutineItem::Create(host, MakeSteps(CurveBody(time, AlphaSink(graphic, to), std::move(onEnd), settings)),
                               true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::ChangeAlpha(Component& host, float time, TextLabel& graphic,
                                                              float to, Callback onEnd, const Settings& settings) {
  return CoroutineItem::Create(host, MakeSteps(CurveBody(time, AlphaSink(graphic, to), std::move(onEnd), settings)),
                               true);
}

std::shared_ptr<CoroutineItem> CoroutineTemplate::ScaleTo(Component& host, Transform& transform, Vec3 target,
                                                          float time, Axis axis, Callback onEnd,
                                                          const Settings& settings) {
  return CoroutineItem::Create(
      host, MakeSteps(CurveBody(time, ScaleSink(transform, target, axis), std::move(onEnd), settings)), true);
}

std::shared_ptr<CoroutineChainItem> CoroutineTemplate::ScaleTo(Component& host, bool chainHead, Transform& transform,
                                                               Vec3 target, float time, Axis axis, Callback onEnd,
                                                               const Settings& settings) {
  return CoroutineChainItem::Create(
      host, MakeSteps(CurveBody(time, ScaleSink(transform, target, axis), std::move(onEnd), settings)), chainHead);
}
