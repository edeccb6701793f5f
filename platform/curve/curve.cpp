// Authored curves: Hermite evaluation, the builders and the JSON form.
#include "platform/curve/curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/core/number_text.h"

namespace {

bool IsFiniteFloat(double d) {
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Two keys from (t0, v0) to (t1, v1) with the given tangent on both, in time order.
Curve TwoKeys(float t0, float v0, float t1, float v1, float tangent) {
  Curve curve;
  if (t0 == t1) {
    curve.AddKey(t0, v1);
    return curve;
  }
  curve.AddKey(Keyframe{t0, v0, tangent, tangent});
  curve.AddKey(Keyframe{t1, v1, tangent, tangent});
  return curve;
}

// The float as the double of its shortest decimal form, so that written files read "0.1" rather
// than "0.10000000149011612"; it still converts back to the same float.
double ShortestDecimal(float f) {
  char text[32];
  char* end = WriteShortest(text, text + sizeof text - 1, f);
  *(end ? end : text) = '\0';
  return std::strtod(text, nullptr);
}

constexpr const char* kFieldNames[4] = {"time", "value", "inTangent", "outTangent"};

}  // namespace

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t0 == t1 ? 0.0f
                               : static_cast<float>((static_cast<double>(v1) - v0) /
                                                    (static_cast<double>(t1) - t0));
  return TwoKeys(t0, v0, t1, v1, slope);
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  return TwoKeys(t0, v0, t1, v1, 0.0f);
}

Curve Curve::Constant(float v) {
  Curve curve;
  curve.AddKey(0.0f, v);
  return curve;
}

int Curve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
      !std::isfinite(key.outTangent)) {
    return -1;
  }
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float time) { return k.time < time; });
  if (at != keys_.end() && at->time == key.time) return -1;
  // Taken in two steps: the insert may move the storage, so begin() must be read after it.
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (!(t > keys_.front().time)) return keys_.front().value;  // also a NaN time
  if (t >= keys_.back().time) return keys_.back().value;
  // First key after t; there is one, and one before it, because t lies strictly inside.
  const auto next = std::upper_bound(keys_.begin() + 1, keys_.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // Double precision so that far-apart times neither overflow nor lose the fraction.
  const double dt = static_cast<double>(k1.time) - k0.time;
  const double s = (static_cast<double>(t) - k0.time) / dt;
  const double s2 = s * s;
  const double s3 = s2 * s;
  const double h00 = 2 * s3 - 3 * s2 + 1;
  const double h10 = s3 - 2 * s2 + s;
  const double h01 = -2 * s3 + 3 * s2;
  const double h11 = s3 - s2;
  return static_cast<float>(h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value +
                            h11 * dt * k1.inTangent);
}

std::optional<Curve> CurveFromJson(const nlohmann::json& json, std::string& error) {
  if (json.is_string()) {
    const std::string& name = json.get_ref<const std::string&>();
    if (name == "linear") return Curve::Linear(0, 0, 1, 1);
    if (name == "easeInOut") return Curve::EaseInOut(0, 0, 1, 1);
    error = "unknown curve \"" + name + "\" (expected \"linear\", \"easeInOut\" or {\"keys\": [...]})";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "a curve is {\"keys\": [...]}, \"linear\" or \"easeInOut\"";
    return std::nullopt;
  }
  const auto keysField = json.find("keys");
  if (keysField == json.end()) {
    error = "curve has no \"keys\"";
    return std::nullopt;
  }
  if (!keysField->is_array()) {
    error = "curve \"keys\" is not an array";
    return std::nullopt;
  }

  // Each key with its position in the file, so that errors after sorting still name it.
  std::vector<std::pair<Keyframe, size_t>> read;
  read.reserve(keysField->size());
  for (size_t i = 0; i < keysField->size(); ++i) {
    const nlohmann::json& entry = (*keysField)[i];
    const std::string where = "curve key " + std::to_string(i) + ": ";
    if (!entry.is_array() || entry.size() != 4) {
      error = where + "expected [time, value, inTangent, outTangent]";
      return std::nullopt;
    }
    float numbers[4];
    for (size_t n = 0; n < 4; ++n) {
      if (!entry[n].is_number()) {
        error = where + kFieldNames[n] + " is not a number";
        return std::nullopt;
      }
      const double d = entry[n].get<double>();
      if (!IsFiniteFloat(d)) {
        error = where + kFieldNames[n] + " is not a finite number";
        return std::nullopt;
      }
      numbers[n] = static_cast<float>(d);
    }
    read.push_back({Keyframe{numbers[0], numbers[1], numbers[2], numbers[3]}, i});
  }

  std::stable_sort(read.begin(), read.end(),
                   [](const auto& a, const auto& b) { return a.first.time < b.first.time; });
  Curve curve;
  for (size_t i = 0; i < read.size(); ++i) {
    if (i > 0 && read[i].first.time == read[i - 1].first.time) {
      const auto [first, second] = std::minmax(read[i - 1].second, read[i].second);
      error = "curve keys " + std::to_string(first) + " and " + std::to_string(second) +
              " have the same time";
      return std::nullopt;
    }
    curve.AddKey(read[i].first);
  }
  return curve;
}

nlohmann::json CurveToJson(const Curve& curve) {
  nlohmann::json keys = nlohmann::json::array();
  for (const Keyframe& k : curve.keys()) {
    keys.push_back({ShortestDecimal(k.time), ShortestDecimal(k.value), ShortestDecimal(k.inTangent),
                    ShortestDecimal(k.outTangent)});
  }
  return {{"keys", std::move(keys)}};
}
