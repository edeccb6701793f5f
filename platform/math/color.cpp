// Colours: blending and parsing of "#RRGGBB" / "#RRGGBBAA" texts.
#include "platform/math/color.h"

#include "platform/math/vec.h"

namespace {

// Value of one hex digit, or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }

Color Color::LerpUnclamped(Color a, Color b, float t) {
  return {math::LerpUnclamped(a.r, b.r, t), math::LerpUnclamped(a.g, b.g, t),
          math::LerpUnclamped(a.b, b.b, t), math::LerpUnclamped(a.a, b.a, t)};
}

bool Color::FromHex(const char* text, Color& out) {
  if (text == nullptr || text[0] != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  int count = 0;
  const char* p = text + 1;
  // Reads pairs until the terminator; stops at four so an over-long text is refused below.
  while (count < 4 && p[0] != '\0') {
    const int high = HexDigit(p[0]);
    const int low = high < 0 ? -1 : HexDigit(p[1]);  // p[1] is at worst the terminator
    if (low < 0) return false;
    channels[count++] = static_cast<float>(high * 16 + low) / 255.0f;
    p += 2;
  }
  if (p[0] != '\0' || (count != 3 && count != 4)) return false;
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}
