// Ease: the shapes a tween can take over its duration, and their formulas. A tween that sets no
// ease uses kDefaultEase, OutQuad (fast start, gentle stop).
#pragma once

#include <cstdint>

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The shape between the ends, for t strictly inside 0..1.
float EaseShape(Ease ease, float t);

// The eased progress for t in 0..1 (t is clamped): exactly 0 at 0 and exactly 1 at 1 for every
// ease; Back and Elastic overshoot in between. Inline for the default and linear shapes, which
// most tweens use.
inline float EaseValue(Ease ease, float t) {
  // The ends are exact for every shape, so that a tween lands on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::OutQuad) return 1 - (1 - t) * (1 - t);
  if (ease == Ease::Linear) return t;
  return EaseShape(ease, t);
}
