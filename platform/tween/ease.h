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

// The eased progress for t in 0..1 (t is clamped): exactly 0 at 0 and exactly 1 at 1 for every
// ease; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);
