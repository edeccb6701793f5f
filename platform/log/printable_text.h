// Text from a file or a path, made safe to print: a terminal shows it as it is and never takes it
// for a command (a level name cannot clear the screen), and bytes that are not UTF-8 are shown as
// such instead of breaking the line or a JSON writer.
#pragma once

#include <string>
#include <string_view>

// `text` with every control character, every byte that is not part of valid UTF-8 and the
// backslash written as an escape: "\x1b", "\n", "\u009b", "\xff", "\\". Everything else as it is.
std::string PrintableText(std::string_view text);

// True when `text` is valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);
