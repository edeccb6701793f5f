// Numbers as text, the same on every target: the shortest decimal text that reads back as the
// same float or double (std::to_chars's plain form: fixed or scientific, whichever is shorter),
// and a strict reading of a whole text as a double (std::from_chars's rules). The C++ library of
// the browser build has no floating-point to_chars/from_chars; there both are done with printf
// and strtod instead.
#pragma once

#include <string_view>

// Writes into [first, last); returns the end of the text, or nullptr when it does not fit.
char* WriteShortest(char* first, char* last, double value);
char* WriteShortest(char* first, char* last, float value);
// True when all of `text` is one decimal number ("-1.5", "2e3"; no sign '+', no spaces).
bool ReadDecimal(std::string_view text, double& value);

// The printf and strtod forms, used where the C++ library lacks the others (and by the tests,
// which hold them to std::to_chars and std::from_chars where the library has those).
namespace number_text {
char* PrintfShortest(char* first, char* last, double value);
char* PrintfShortest(char* first, char* last, float value);
bool StrtodDecimal(std::string_view text, double& value);
}  // namespace number_text
