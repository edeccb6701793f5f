// Authored curves: keyframes joined by cubic Hermite segments, and their JSON form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key, in value per unit of time
  float outTangent = 0;  // slope leaving this key
};

class Curve {
 public:
  Curve() = default;

  // A line from (t0, v0) to (t1, v1): both tangents are the slope. The keys are put in time
  // order; equal times give one key holding v1.
  static Curve Linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1) with flat tangents: v0 + (v1 - v0) (3k^2 - 2k^3) for k in 0..1.
  // Keys are ordered as for Linear.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  // The value v at every time (one key at time 0).
  static Curve Constant(float v);

  // Inserts a key in time order and returns its index. Refuses (returns -1, curve unchanged) a
  // key with a non-finite number or with the time of a key already present.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

  // Hermite interpolation between the neighbouring keys; the first or last value beyond the
  // ends (and for a NaN time, the first); 0 for an empty curve. Never allocates.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;  // sorted by strictly increasing time
};

// Reads {"keys": [[time, value, inTangent, outTangent], ...]} or one of the shorthand texts
// "linear" and "easeInOut" (both from (0, 0) to (1, 1)). Keys may come in any time order; they
// are sorted. Returns nothing, with `error` naming the offending key, for anything else: a key
// that is not four finite numbers, or two keys at the same time. Never throws.
std::optional<Curve> CurveFromJson(const nlohmann::json& json, std::string& error);
// The keys form above; CurveFromJson reads it back to the same curve.
nlohmann::json CurveToJson(const Curve& curve);
