// CoroutineTemplate: ready-made timed routines (curve-driven interpolation, delayed and
// next-frame calls, repeats, alpha fades, scale changes) run on a host component and returned
// as CoroutineItem handles. The chain forms return links for CoroutineChainItem::Then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/curve/curve.h"
#include "platform/math/vec.h"
#include "util/coroutine_item.h"

class Image;
class TextLabel;

class CoroutineTemplate {
 public:
  // How a curve routine runs.
  class Settings {
   public:
    bool invokeOnceBeforeDelay = false;  // deliver the curve's start value once before the delay
    float delay = 0;                     // seconds before the first cycle (once, not per repeat)
    bool pingPong = false;               // run back to the start after reaching the end
    bool repeat = false;                 // start a new cycle after each cycle
    float interval = 0;                  // seconds waited after each cycle
    Curve curve;                         // progress 0..1 to interpolation factor

    Settings();
    // A missing curve (null) is the linear one.
    Settings(bool invokeOnceBeforeDelay, float delay, bool pingPong, bool repeat, float interval, const Curve* curve);
  };

  enum class Axis : int32_t { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

  // A new linear curve from (0, 0) to (1, 1), and a new one with flat ends (3k^2 - 2k^3).
  static Curve LinearCurve();
  static Curve EaseInOutCurve();

  using Callback = std::function<void()>;

  // Delivers from + (to - from) * curve(progress) to `action` each frame for `time` seconds,
  // then the value for the curve at 1 (or back at 0 with pingPong), then calls `onEnd`. Not
  // clamped: a curve beyond 0..1 carries the value beyond from or to.
  static std::shared_ptr<CoroutineItem> LerpCoroutine(Component& host, float time, float from, float to,
                                                      std::function<void(float)> action, Callback onEnd = {},
                                                      const Settings& settings = Settings());
  static std::shared_ptr<CoroutineChainItem> LerpCoroutine(Component& host, bool chainHead, float time, float from,
                                                           float to, std::function<void(float)> action,
                                                           Callback onEnd = {}, const Settings& settings = Settings());
  static std::shared_ptr<CoroutineChainItem> LerpCoroutine(Component& host, bool chainHead, float time, Vec3 from,
                                                           Vec3 to, std::function<void(Vec3)> action,
                                                           Callback onEnd = {}, const Settings& settings = Settings());

  // Waits `time` seconds of game time, then calls `action`. Never calls inside the call.
  static std::shared_ptr<CoroutineItem> WaitAndDoCoroutine(Component& host, float time, Callback action);
  // Waits one frame, then calls `action`.
  static std::shared_ptr<CoroutineItem> DoAfterNextFrameCoroutine(Component& host, Callback action);

  // For i = 0 .. repetitions - 1: waits `interval` seconds, then calls action(i); then `onEnd`
  // (inside the call for zero repetitions).
  static std::shared_ptr<CoroutineItem> RepeatCoroutine(Component& host, int repetitions, float interval,
                                                        std::function<void(int)> action, Callback onEnd = {});
  // Calls action(0) inside the call, then action(1), action(2)... every `interval` seconds until
  // the host stops it.
  static std::shared_ptr<CoroutineItem> RepeatCoroutine(Component& host, float interval,
                                                        std::function<void(int)> action);

  // Fades the graphic's alpha from its alpha now to `to`; r, g and b stay those it has now.
  static std::shared_ptr<CoroutineItem> ChangeAlpha(Component& host, float time, Image& graphic, float to,
                                                    Callback onEnd = {}, const Settings& settings = Settings());
  static std::shared_ptr<CoroutineItem> ChangeAlpha(Component& host, float time, TextLabel& graphic, float to,
                                                    Callback onEnd = {}, const Settings& settings = Settings());

  // Scales from the local scale now to `target`, writing only the components `axis` names.
  static std::shared_ptr<CoroutineItem> ScaleTo(Component& host, Transform& transform, Vec3 target, float time,
                                                Axis axis, Callback onEnd = {}, const Settings& settings = Settings());
  static std::shared_ptr<CoroutineChainItem> ScaleTo(Component& host, bool chainHead, Transform& transform,
                                                     Vec3 target, float time, Axis axis, Callback onEnd = {},
                                                     const Settings& settings = Settings());
};
