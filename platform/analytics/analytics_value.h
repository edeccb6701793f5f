// Values of analytics event parameters (text, whole number, real number, flag) and the ordered
// parameter list of one event.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class AnalyticsValue {
 public:
  using Variant = std::variant<std::string, int, float, bool>;

  // One constructor per kind, so that a text literal never turns into a flag.
  AnalyticsValue(std::string v) : value_(std::move(v)) {}
  AnalyticsValue(std::string_view v) : value_(std::string(v)) {}
  AnalyticsValue(const char* v) : value_(std::string(v ? v : "")) {}
  AnalyticsValue(int v) : value_(v) {}
  AnalyticsValue(float v) : value_(v) {}
  AnalyticsValue(double v) : value_(static_cast<float>(v)) {}
  AnalyticsValue(bool v) : value_(v) {}

  const Variant& variant() const { return value_; }
  bool operator==(const AnalyticsValue&) const = default;

 private:
  Variant value_;
};

// Parameters in insertion order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
