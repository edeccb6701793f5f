// Utils: timed tweens run as routines on a host component. Each call animates one property of
// one target (a colour, an image's colour, a transform's local Euler angles, local scale, world
// or local position) or waits, and returns at once: the first step runs inside the call and
// leaves the target at its start value; the last step writes the end value exactly and then
// calls the optional callback `p`. Curves shape the progress and are clamped to 0..1.
// A routine ends with its host (stopped, disabled or destroyed) without its end value or
// callback, and ends quietly when its target is gone. Curves are copied at the call.
#pragma once

#include <concepts>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/curve/curve.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

class Image;
class RectTransform;

class Utils {
 public:
  using Callback = std::function<void()>;  // empty: no callback

  // A colour of the routine's own (a value: nothing else changes), from `from` to `to`; `p` is
  // called at the end like everywhere else.
  static void ColorChange(Component& host, Color toChange, Color from, Color to, float time);
  static void ColorChange(Component& host, Color toChange, Color from, Color to, float time, Callback p);
  // The image's colour.
  static void ColorChange(Component& host, Image& toChangeImage, Color from, Color to, float time, Callback p);
  static void ColorChange(Component& host, Image& toChangeImage, Color from, Color to, float time);

  // Local Euler angles, each angle as a plain number (0 to 270 passes 135), unscaled clock.
  static void RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time);
  static void RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p);
  static void RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                             const Curve& curve);
  static void RotateToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                             const Curve& curve, Callback p);

  // Calls `p` after `time` seconds of game time (a later frame for 0).
  static void WaitForSecondsCourotine(Component& host, float time, Callback p);

  // Local scale, game clock.
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, Callback p);
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time,
                          const Curve& scaleCurve);
  static void ScaleObject(Component& host, RectTransform& objToScale, Vec3 from, Vec3 to, float time, Callback p);
  static void ScaleObject(Component& host, RectTransform& objToScale, Vec3 from, Vec3 to, float time);
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time);
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, const Curve& curve,
                          Callback p);
  // Back and forth: up to `to`, down to `from`, again while `loop` (until the host stops it);
  // with `loop` false one up-and-down pulse that ends at `from`. The flag must be a bool, so
  // that a callback never picks this form by accident.
  template <std::same_as<bool> Loop>
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, Loop loop) {
    ScaleBackAndForth(host, objToScale, from, to, time, nullptr, loop);
  }
  template <std::same_as<bool> Loop>
  static void ScaleObject(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time, const Curve& curve,
                          Loop loop) {
    ScaleBackAndForth(host, objToScale, from, to, time, &curve, loop);
  }

  // World position between the world positions that pos1 and pos2 have at the call (they are
  // not read again); linear without a curve. Unscaled clock.
  static void MoveToTarget(Component& host, Transform& objToMove, Transform& pos1, Transform& pos2, float time,
                           const Curve* moveCurve, Callback p);
  static void MoveToTarget(Component& host, Transform& objToMove, Transform& pos1, Transform& pos2, float time,
                           Callback p);
  // World position between two points. Unscaled clock.
  static void MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time);
  static void MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                           const Curve& moveCurve);
  static void MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                           const Curve& moveCurve, Callback p);
  static void MoveToTarget(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p);
  // Local position between two points. Unscaled clock.
  static void MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time);
  static void MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time,
                                const Curve& curve);
  static void MoveToTargetLocal(Component& host, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time, Callback p);
  // Local position when `local`, world position otherwise.
  static void MoveToTarget(Component& host, bool local, Transform& objToMove, Vec3 pos1, Vec3 pos2, float time);

 private:
  static void ScaleBackAndForth(Component& host, Transform& objToScale, Vec3 from, Vec3 to, float time,
                                const Curve* curve, bool loop);
};
