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

namespace number_text {
namespace {

// The shortest scientific text ("%.*e") that reads back as `value`: its digits and exponent.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
  char text[64];
  // Counts digits after the point, so at most 9 significant digits for float and 17 for double,
  // which is enough for any finite value to read back unchanged.
  const int most = sizeof(T) == sizeof(float) ? 8 : 16;
  for (int precision = 0; precision <= most; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    // Reads back in the value's own type: 0.1f already matches at "1e-01", while compared as a
    // double it would need many more digits.
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                              : static_cast<T>(std::strtod(text, nullptr));
    if (back == value || precision == most) break;
  }
  // The sign is dropped here; Shortest adds it again from signbit, so negative zero keeps its
  // minus.
  const char* p = text + (text[0] == '-' ? 1 : 0);
  digits.clear();
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

// Builds the fixed and scientific forms and keeps the shorter: 10000 ties with 1e+04 and stays
// fixed, 100000 becomes 1e+05. Returns one past the last character written, with no terminating
// null, or null if the text does not fit.
template <class T>
char* Shortest(char* first, char* last, T value) {
  std::string text;
  // NaN and infinity are handled first because they have no digits or exponent to extract.
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    const std::string sign = std::signbit(value) ? "-" : "";
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific =
        sign + digits[0] + (digits.size() > 1 ? "." + digits.substr(1) : std::string()) + power;
    std::string fixed = sign;
    // 1234.5 has digits 12345 and exponent 3, so whole is 4 and the point goes after the 4.
    // 0.00123 has digits 123 and exponent -3, so whole is -2 and two zeros follow "0.".
    const int whole = exponent + 1;  // digits before the point
    if (whole <= 0) {
      fixed += "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
    } else if (static_cast<size_t>(whole) >= digits.size()) {
      // A whole number past its shortest digits is written exactly, as std::to_chars does.
      char exact[400];
      // The largest double has 309 digits before the point, so the buffer holds any value; fabs
      // avoids a second minus sign.
      std::snprintf(exact, sizeof exact, "%.0f", std::fabs(static_cast<double>(value)));
      fixed += exact;
    } else {
      fixed += digits.substr(0, static_cast<size_t>(whole)) + "." + digits.substr(static_cast<size_t>(whole));
    }
    // The fixed form wins a tie, as in std::to_chars's plain form.
    text = fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (text.size() > static_cast<size_t>(last - first)) return nullptr;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

}  // namespace

char* PrintfShortest(char* first, char* last, double value) { return Shortest(first, last, value); }
char* PrintfShortest(char* first, char* last, float value) { return Shortest(first, last, value); }

// Accepts the text only if all of it is one number, and writes value only on success.
bool StrtodDecimal(std::string_view text, double& value) {
  // from_chars takes only a leading '-', decimal digits, one point and an exponent (or inf, nan).
  if (text.empty() || text.size() > 400) return false;
  const size_t start = text[0] == '-' ? 1 : 0;
  // strtod itself would skip leading spaces and take a '+', so the first character is checked
  // here; a lone "-" fails too.
  if (start == text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
                                text[start] == 'i' || text[start] == 'I' || text[start] == 'n' || text[start] == 'N')) {
    return false;
  }
  // Keeps out hexadecimal, which strtod would accept: "0x10" would read as 16.
  if (text.find_first_of("xXpP") != std::string_view::npos && text.substr(start, 3) != "inf" &&
      text.substr(start, 3) != "INF") {
    return false;
  }
  // A string_view need not end in a null, which strtod relies on.
  const std::string copy(text);
  char* end = nullptr;
  // strtod does not reset errno on success, so an old ERANGE would reject a good number.
  errno = 0;
  const double parsed = std::strtod(copy.c_str(), &end);
  // "12abc" stops before the end, and 1e999 overflows with ERANGE; both are refused.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = parsed;
  return true;
}

}  // namespace number_text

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
  // Use value only when the result is true: for "12abc" it is set to 12 before the end check
  // fails.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}
#else
// These keep the contract of the branch above: one past the last character or null when writing,
// the whole text or false when reading.
char* WriteShortest(char* first, char* last, double value) { return number_text::PrintfShortest(first, last, value); }
char* WriteShortest(char* first, char* last, float value) { return number_text::PrintfShortest(first, last, value); }
bool ReadDecimal(std::string_view text, double& value) { return number_text::StrtodDecimal(text, value); }
#endif
