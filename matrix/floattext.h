#pragma once
// The three conversions between doubles and text the calculation needs: the shortest text that
// reads back to the same double, the 18-digit scientific form, and reading a plain decimal
// number. The native build takes them from <charconv>; a standard library without floating-point
// to_chars/from_chars (the WebAssembly build's) uses the printf/strtod forms below, which give
// the same texts and values. Both forms are always compiled, so the tests can hold one against
// the other.

#include <string>
#include <string_view>

namespace floattext {

// The shortest text that reads back as Value, as std::to_chars(first, last, Value) writes it:
// fixed or scientific, whichever is shorter (fixed on a tie); "inf", "-inf", "nan".
std::string shortest(double Value);

// Value with 17 digits after the point in scientific form, as
// std::to_chars(..., std::chars_format::scientific, 17) writes it: "1.23456789012345678e+02".
std::string scientific17(double Value);

// Reads a plain decimal number (an optional '-', digits, at most one '.', at least one digit),
// rounded to the nearest double. False for a value beyond the range of a double, Value untouched.
bool parseFixed(std::string_view Text, double& Value);

// The printf/strtod forms of the same three, used where <charconv> has no floating point.
namespace portable {
std::string shortest(double Value);
std::string scientific17(double Value);
bool parseFixed(std::string_view Text, double& Value);
} // namespace portable

} // namespace floattext
