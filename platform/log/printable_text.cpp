// Escaping text from outside for printing.
#include "platform/log/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at `at` (1 to 4), with its code point; 0 when invalid.
size_t Utf8Sequence(std::string_view text, size_t at, uint32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  size_t length = 0;
  uint32_t least = 0;
  // C0 and C1 could only start overlong forms and F5 upward would pass U+10FFFF, so these leads
  // fall through to 0, as does a stray continuation byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the view when the text ends
  // mid-sequence.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C2 9B gives 0x02, then 0x02 << 6 | 0x1B = 0x9B.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // `least` catches overlong forms the lead alone cannot: E0 80 80 decodes to 0, below 0x800.
  if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t codePoint = 0;
    const size_t length = Utf8Sequence(text, at, codePoint);
    if (length == 0) {
      // Without the cast, a signed char would be sign-extended and print as ffffffff instead of
      // ff.
      out += Hex("\\x%02x", static_cast<unsigned char>(text[at]));
      // Skips one byte only, so that a valid character right after a broken lead survives: E2 41
      // becomes "\xe2A".
      ++at;
      continue;
    }
    // Doubled so that a backslash and an n in the text stay distinct from an escaped line break.
    if (codePoint == '\\') {
      out += "\\\\";
    } else if (codePoint == '\n') {
      out += "\\n";
    } else if (codePoint == '\t') {
      out += "\\t";
    } else if (codePoint == '\r') {
      out += "\\r";
    } else if (codePoint < 0x20 || codePoint == 0x7F) {
      out += Hex("\\x%02x", codePoint);
    } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
      out += Hex("\\u%04x", codePoint);  // the 8-bit controls: U+009B starts a terminal command too
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    uint32_t codePoint = 0;
    const size_t length = Utf8Sequence(text, at, codePoint);
    // Zero must end the loop, since adding it would never advance `at`; empty text counts as
    // valid.
    if (length == 0) return false;
    at += length;
  }
  return true;
}
