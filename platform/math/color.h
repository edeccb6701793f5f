// Colours: r, g, b, a floats in 0..1.
#pragma once

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static Color Lerp(Color a, Color b, float t);           // t clamped to 0..1
  static Color LerpUnclamped(Color a, Color b, float t);
  // From a hex text "#RRGGBB" or "#RRGGBBAA"; false on any other text.
  static bool FromHex(const char* text, Color& out);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};
