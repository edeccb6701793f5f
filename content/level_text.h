// Small text helpers for level messages: numbers in their shortest exact form, and texts from a
// file made safe to print.
#pragma once

#include <string>
#include <string_view>

// 4.2 as "4.2", 1e20 as "1e+20".
std::string FormatNumber(double value);
// The same for a value kept in single precision: 4.2f as "4.2".
std::string FormatNumber(float value);
// At most `maxBytes` bytes of `text`, with control characters shown as '?'.
std::string Printable(std::string_view text, size_t maxBytes);
