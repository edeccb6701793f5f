// Text helpers for level messages.
#include "content/level_text.h"

#include "platform/core/number_text.h"
#include "util/text_format.h"

// Formats numbers and file texts for messages, so that what a level file holds can be quoted in
// one short line.
std::string FormatNumber(double value) {
  char buffer[32];
  char* end = WriteShortest(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end ? end : buffer);
}

std::string FormatNumber(float value) { return ShortNumber(value); }

// One byte in gives one byte out, so a text within the limit changes only where a control
// character became '?'; FieldReader::Text relies on this.
std::string Printable(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  for (; i < text.size() && out.size() < maxBytes; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  if (i < text.size()) {
    // Cut before a character whose bytes would be split.
    while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
    if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
  }
  return out;
}
