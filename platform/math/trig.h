// Sine and cosine in single precision, inline, for the per-frame motions (tweens, swings, turns):
// the library calls cost more in those loops than all the rest of a tween's work. Accurate to a
// few units in the last place for angles up to about ten thousand radians; beyond that they
// fall back to the library.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace math {

// sin and cos of `radians` together.
inline void SinCos(float radians, float& sine, float& cosine) {
  constexpr float kFourOverPi = 1.27323954473516f;
  if (!(std::fabs(radians) < 8192.0f)) {  // large or not a number
    sine = std::sin(radians);
    cosine = std::cos(radians);
    return;
  }
  const uint32_t inputSign = std::bit_cast<uint32_t>(radians) & 0x80000000u;
  float x = std::fabs(radians);
  // Nearest even multiple of pi/4, subtracted in three parts so that little precision is lost.
  const uint32_t octant = (static_cast<uint32_t>(x * kFourOverPi) + 1u) & ~1u;
  const float y = static_cast<float>(octant);
  x = ((x - y * 0.78515625f) - y * 2.4187564849853515625e-4f) - y * 3.77489497744594108e-8f;
  const float z = x * x;
  const float s = x + x * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  const float c = 1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
  // The quadrant says which of the two gives which, and with what sign. Chosen by bit masks:
  // the quadrants of many angles in a row follow no pattern a branch could learn.
  const uint32_t quadrant = octant >> 1;
  const uint32_t swap = 0u - (quadrant & 1u);
  const uint32_t sBits = std::bit_cast<uint32_t>(s), cBits = std::bit_cast<uint32_t>(c);
  const uint32_t sineBits = (sBits & ~swap) | (cBits & swap);
  const uint32_t cosineBits = (cBits & ~swap) | (sBits & swap);
  sine = std::bit_cast<float>(sineBits ^ ((quadrant & 2u) << 30) ^ inputSign);
  cosine = std::bit_cast<float>(cosineBits ^ (((quadrant + 1u) & 2u) << 30));
}

inline float Sin(float radians) {
  float s, c;
  SinCos(radians, s, c);
  return s;
}

}  // namespace math
