#pragma once
// A frequency given as one number in MHz ("145.6125", "145,6125"), as the command line takes it
// and as a paste into the window's fields brings it, and the German reasons why one is refused.

#include "matrix/decode.h"

#include <QString>

#include <cstdint>

// Why a decimal text is refused.
enum class DecimalProblem {
    None,
    NotANumber,    // no digits before the point, or other characters
    TwoSeparators, // "." and the separator
    TooManyDecimals,
    TooLarge,       // more whole digits than any range here
    AboveHighestMhz // above 500 MHz, the end of the MHz field (readMhz only)
};

struct DecimalReading {
    std::int64_t value = 0; // in units of 10^-decimals
    DecimalProblem problem = DecimalProblem::None;
};

// A decimal number without sign, in units of 10^-decimals: "145.6125" with 6 decimals gives
// 145612500. "." or the separator stands before the decimals; trailing zeros beyond the
// decimals are allowed.
DecimalReading readDecimal(const QString& text, const QString& separator, int decimals);

// The text as a whole number of Hz, 0 to 500 MHz, with up to six decimals.
DecimalReading readMhz(const QString& text, const QString& separator);

// The reason as a sentence about the quoted text ("'145,6' hat zwei Dezimaltrennzeichen."); for
// NotANumber, isNo says what it is not ("keine Frequenz in MHz (etwa 145.6125)").
QString decimalProblemText(DecimalProblem problem, const QString& quotedText, int decimals,
                           const QString& isNo);

// The German reason why a frequency cannot be typed in the mode (see typedFields), or an empty
// text for TypeProblem::None.
QString typeProblemText(TypeProblem problem, std::int32_t modus);
