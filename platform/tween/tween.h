// Tween: creates tweens, played by the TweenSystem once per frame after the routines, on game
// (scaled) time.
//
// - A tween reads its start values when it starts (at its first update, after its delay) and
//   first moves in the frame after the one it was created in.
// - It ends exactly on its end value (punches and shakes: exactly on their start), then runs its
//   completion callback.
// - It dies with its target: once the target object is gone it stops without a callback.
// - The ease is OutQuad unless SetEase says otherwise; punches and shakes ease their time too.
#pragma once

#include "platform/math/vec.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"

class Image;
class Object;
class Transform;

class Tween {
 public:
  // The image's fill amount (0..1), from its value at the start to `to`.
  static TweenHandle FillAmount(Image& image, float to, float seconds);
  // The local scale, from its value at the start to `to`.
  static TweenHandle LocalScale(Transform& transform, Vec3 to, float seconds);

  // An elastic shake of the local scale (or local position) around its start: swings towards
  // start + punch, `vibrato` times over the duration, dying out; `elasticity` (0..1) is how far
  // each swing goes back past the start. Ends exactly at the start.
  static TweenHandle PunchScale(Transform& transform, Vec3 punch, float seconds, int vibrato = 10,
                                float elasticity = 1.0f);
  static TweenHandle PunchPosition(Transform& transform, Vec3 punch, float seconds, int vibrato = 10,
                                   float elasticity = 1.0f);

  // Shakes the local rotation around its start by up to `strength` degrees per axis, `vibrato`
  // swings over the duration. `randomness` (0..180): 0 swings strictly back and forth at full
  // strength, 180 draws every swing anywhere within the strength. With `fadeOut` the swings
  // shrink to nothing. Ends exactly at the start rotation.
  static TweenHandle ShakeRotation(Transform& transform, float seconds, Vec3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);

  // Turns the local rotation by `degrees` (about its own axes) over the duration, relative to
  // wherever it is: several at once on one object add up, and turns beyond 360 keep turning.
  static TweenHandle RotateBy(Transform& transform, Vec3 degrees, float seconds);

  static Sequence NewSequence();

  // Kills every tween whose target is this object (or the object of this transform); returns how
  // many. Tweens inside sequences are left to their sequence.
  static int KillTweensOf(const Object& target, bool complete = false);
  static int KillTweensOf(const Transform& target, bool complete = false);
};
