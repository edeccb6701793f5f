// ParticleRandom: the small seeded generator behind particle bursts. The same seed gives the
// same burst on every machine (no library distribution whose output may differ between
// standard libraries).
#pragma once

#include <cstdint>

class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

  // Any seed is fine, 0 included: it is mixed before use.
  void Seed(uint32_t seed) {
    uint64_t z = static_cast<uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1u;  // xorshift needs a state that is not zero
  }

  uint32_t NextBits() {
    // xorshift64*: fast, good enough for looks.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Uniform in [0, 1).
  float Next01() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  uint64_t state_ = 1;
};
