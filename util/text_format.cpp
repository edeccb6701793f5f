// Composite formats.
#include "util/text_format.h"

#include "platform/core/number_text.h"

std::string Format0(std::string_view format, std::string_view value) {
  std::string out;
  out.reserve(format.size() + value.size());
  for (size_t i = 0; i < format.size();) {
    // Near the end, compare sees fewer than three characters, so a trailing "{0" is copied
    // literally.
    if (format.compare(i, 3, "{0}") == 0) {
      // Not scanned again: a "{0}" inside value stays.
      out += value;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

std::string ShortNumber(float value) {
  char buffer[32];
  char* end = WriteShortest(buffer, buffer + sizeof buffer, value);
  if (!end) return "0";
  // The end pointer sets the length, so no terminator is needed.
  return std::string(buffer, end);
}
