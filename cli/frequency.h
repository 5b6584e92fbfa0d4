#pragma once
// Frequencies given as one number in MHz ("145.6125", "145,6125") and the three fields of the
// window (MHz, kHz, Hz) a user would type for them.

#include "matrix/decode.h"

#include <QString>

#include <cstdint>

inline constexpr std::int64_t kHzPerMhz = 1'000'000;
inline constexpr std::int64_t kHighestMhz = 500; // the MHz field's upper limit
inline constexpr int kMhzDecimals = 6;           // one Hz

// Why a text is no decimal number without sign, if it is none.
enum class FixedProblem { None, NotANumber, TwoSeparators, TooManyDecimals, TooLarge };
struct FixedReading {
    std::int64_t value = 0; // in units of 10^-decimals
    FixedProblem problem = FixedProblem::None;
};

// Digits, then optionally "." or the separator and up to decimals digits (trailing zeros
// beyond them allowed), blanks around it; "145.6125" with 6 decimals gives 145612500. Throws
// nothing: the caller words the problem for what the number is.
FixedReading readFixed(const QString& text, const QString& separator, int decimals);

// The text as a whole number of Hz, 0 to 500 MHz: digits, then optionally "." or the
// separator and up to six decimals. Throws an input error naming what (e.g. "FREQUENZ").
std::int64_t parseMhz(const QString& text, const QString& separator, const QString& what);

// A step in kHz (up to three decimals, more than 0, at most 500 MHz) as a number of Hz.
std::int64_t parseKhz(const QString& text, const QString& separator, const QString& what);

// The German reason why a frequency cannot be typed in the mode (see typedFields), or an empty
// text for TypeProblem::None.
QString typeProblemText(TypeProblem problem, std::int32_t modus);

// The frequency in MHz with four to six decimals ("145.6125", "29.00625").
QString formatMhz(std::int64_t hz, const QString& separator);
