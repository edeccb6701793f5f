// JsonMembers: builds the members of one JSON object ("key":value,...) in the order they are
// added, for the analytics events file. Texts are escaped (invalid UTF-8 is replaced, never
// thrown on); real numbers are written in their shortest exact form, and as null when not finite.
// A Float (an event parameter of the real kind) always shows it is a real: 2 is written "2.0".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/analytics_value.h"

class JsonMembers {
 public:
  JsonMembers& String(std::string_view key, std::string_view value);
  JsonMembers& Int(std::string_view key, int64_t value);
  JsonMembers& Float(std::string_view key, float value);
  JsonMembers& Double(std::string_view key, double value);
  JsonMembers& Bool(std::string_view key, bool value);
  JsonMembers& Value(std::string_view key, const AnalyticsValue& value);
  JsonMembers& StringArray(std::string_view key, const std::vector<std::string_view>& values);
  // `members` becomes a nested object.
  JsonMembers& Object(std::string_view key, const JsonMembers& members);

  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

  static std::string Quoted(std::string_view text);

 private:
  std::string& Key(std::string_view key);
  std::string text_;
};
