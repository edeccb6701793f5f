// Numbers as text: std::to_chars / std::from_chars where the C++ library has them for floating
// point, else the same results through printf and strtod.
#include "platform/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

#if !defined(__cpp_lib_to_chars)
// The shortest text of `format` ("%.*g" or "%.*f") over the precisions that reads back as `value`.
template <class T>
std::string ShortestWith(const char* format, int maxPrecision, T value) {
  char text[400];
  for (int precision = 0; precision <= maxPrecision; ++precision) {
    std::snprintf(text, sizeof text, format, precision, static_cast<double>(value));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                              : static_cast<T>(std::strtod(text, nullptr));
    if (back == value) return text;
  }
  std::snprintf(text, sizeof text, "%.*g", 17, static_cast<double>(value));
  return text;
}

template <class T>
char* Shortest(char* first, char* last, T value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    const int digits = sizeof(T) == sizeof(float) ? 9 : 17;
    text = ShortestWith("%.*g", digits, value);
    // The fixed form wins a tie, as std::to_chars's plain form has it.
    if (std::fabs(static_cast<double>(value)) < 1e17) {
      const std::string fixed = ShortestWith("%.*f", 330, value);
      if (fixed.size() <= text.size()) text = fixed;
    }
  }
  if (text.size() > static_cast<size_t>(last - first)) return nullptr;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}
#endif

}  // namespace

#if defined(__cpp_lib_to_chars)
char* WriteShortest(char* first, char* last, double value) {
  const auto result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : nullptr;
}
char* WriteShortest(char* first, char* last, float value) {
  const auto result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : nullptr;
}
bool ReadDecimal(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}
#else
char* WriteShortest(char* first, char* last, double value) { return Shortest(first, last, value); }
char* WriteShortest(char* first, char* last, float value) { return Shortest(first, last, value); }
bool ReadDecimal(std::string_view text, double& value) {
  // from_chars takes only a leading '-', decimal digits, one point and an exponent (or inf, nan).
  if (text.empty() || text.size() > 400) return false;
  const size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
                                text[start] == 'i' || text[start] == 'I' || text[start] == 'n' || text[start] == 'N')) {
    return false;
  }
  if (text.find_first_of("xXpP") != std::string_view::npos && text.substr(start, 3) != "inf" &&
      text.substr(start, 3) != "INF") {
    return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = parsed;
  return true;
}
#endif
