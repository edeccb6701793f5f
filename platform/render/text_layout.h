// Text layout: breaks a text into lines that fit a width, at spaces, and inside a word only
// when the word alone is too wide. Line breaks in the text are kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// Width in pixels of a run of UTF-8 text.
using MeasureText = std::function<int(std::string_view)>;

// Lines of `text`; with maxWidth <= 0 only the text's own line breaks split it.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace render
