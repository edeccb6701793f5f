// JSON members for the events file.
#include "platform/analytics/json_members.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/number_text.h"

namespace {

// `markReal`: a whole value gets ".0", so that it reads back as a real and not as a whole number.
template <class T>
void AppendReal(std::string& out, T value, bool markReal) {
  // JSON has no NaN or infinity, so null keeps the line parseable.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  char* end = WriteShortest(buffer, buffer + sizeof(buffer), value);
  // The key is already in `out` by now, so a value must still follow even when no digits could be
  // written.
  if (!end) {
    out += "null";
    return;
  }
  const std::string_view digits(buffer, static_cast<size_t>(end - buffer));
  out += digits;
  // "2" becomes "2.0", while "0.5" and "1e+20" already read as reals and stay as they are.
  if (markReal && digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

std::string JsonMembers::Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns the text itself, ending in a colon, so each caller must append exactly one value
// straight away.
std::string& JsonMembers::Key(std::string_view key) {
  if (!text_.empty()) text_ += ',';
  text_ += Quoted(key);
  text_ += ':';
  return text_;
}

JsonMembers& JsonMembers::String(std::string_view key, std::string_view value) {
  Key(key) += Quoted(value);
  return *this;
}

JsonMembers& JsonMembers::Int(std::string_view key, int64_t value) {
  Key(key) += std::to_string(value);
  return *this;
}

JsonMembers& JsonMembers::Float(std::string_view key, float value) {
  // Passed on as a float: widened to double, 0.1f would be 0.10000000149011612.
  AppendReal(Key(key), value, true);
  return *this;
}

JsonMembers& JsonMembers::Double(std::string_view key, double value) {
  AppendReal(Key(key), value, false);
  return *this;
}

JsonMembers& JsonMembers::Bool(std::string_view key, bool value) {
  Key(key) += value ? "true" : "false";
  return *this;
}

JsonMembers& JsonMembers::Value(std::string_view key, const AnalyticsValue& value) {
  const auto& v = value.variant();
  if (const auto* s = std::get_if<std::string>(&v)) return String(key, *s);
  if (const auto* i = std::get_if<int>(&v)) return Int(key, *i);
  if (const auto* f = std::get_if<float>(&v)) return Float(key, *f);
  // Only the flag is left here; a further kind in the variant would make std::get throw.
  return Bool(key, std::get<bool>(v));
}

JsonMembers& JsonMembers::StringArray(std::string_view key, const std::vector<std::string_view>& values) {
  std::string& out = Key(key);
  out += '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += Quoted(values[i]);
  }
  out += ']';
  return *this;
}

// `members` must not be this object, because its text is read after the key has been appended
// here.
JsonMembers& JsonMembers::Object(std::string_view key, const JsonMembers& members) {
  std::string& out = Key(key);
  out += '{';
  out += members.text();
  out += '}';
  return *this;
}
