// Random draws of the simulated players: a small generator of our own, so that a seed gives the
// same draws with any compiler or library, and seeds made from keys (a player, a level, an
// attempt), so that every attempt draws the same whatever else runs before it or beside it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// One step of splitmix64: a well mixed 64-bit value from any 64-bit value.
inline uint64_t MixBits(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A seed from a seed and one more key.
inline uint64_t SeedWith(uint64_t seed, uint64_t key) { return MixBits(seed ^ MixBits(key)); }
inline uint64_t SeedWith(uint64_t seed, std::string_view key) {
  uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a over the text, then mixed
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return SeedWith(seed, h);
}

class PilotRandom {
 public:
  explicit PilotRandom(uint64_t seed) : state_(seed) {}

  uint64_t NextBits() { return MixBits(state_++); }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Uniform() < p; }
  // Normal with mean 0 and standard deviation 1 (Box-Muller, one of the pair).
  double Gaussian() {
    const double u = 1.0 - Uniform();  // in (0, 1]
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * Uniform());
  }
  // Exponential with the given mean.
  double Exponential(double mean) { return -mean * std::log(1.0 - Uniform()); }

 private:
  uint64_t state_;
};
