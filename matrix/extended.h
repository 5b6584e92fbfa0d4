#pragma once
// The arithmetic of the code words: each step carried out with a 64-bit significand, as the
// x87 unit does in extended precision, and its result rounded to a double before the next.
// Done in integers (two 64-bit halves), so that every CPU and compiler gives the same bits,
// also where long double is a plain double (32-bit ARM, MSVC, Apple's arm64) or wider (113
// bits on arm64 Linux and in WebAssembly). Standard C++ only.

#include <cstdint>

namespace extended {

// A number as an 80-bit register holds it: Significand · 2^Exponent, the significand's top bit
// set (every constant here is non-zero and positive).
struct Number {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

// A double's value with a 64-bit significand: exact, its 53 bits followed by 11 zeros.
// Zero, infinities and NaN have none; the callers below handle them apart.
Number ofDouble(double Value);

// The nearest double to a number (for messages and tests; the steps round on their own).
double toDouble(Number Value);

// Each gives the exact result rounded to 64 significant bits (to the nearest, a tie to the even
// significand), that rounded to a double the same way (subnormal where it is that small,
// infinite beyond the largest double). An infinite or NaN operand gives what IEEE arithmetic
// gives; an exact zero sum is +0.
double add(double Value, Number Constant);
double subtract(double Value, Number Constant);
double multiply(double Value, Number Constant);
double divide(double Value, Number Constant);

} // namespace extended
