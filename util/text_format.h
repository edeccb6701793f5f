// Composite formats of the game's labels ("Level {0}", "{0}%"): {0} stands for one value.
#pragma once

#include <string>
#include <string_view>

// `format` with every "{0}" replaced by `value`.
std::string Format0(std::string_view format, std::string_view value);
// A number in its shortest decimal form: 20, -1, 33.333332.
std::string ShortNumber(float value);
