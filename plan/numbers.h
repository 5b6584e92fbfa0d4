#pragma once
// The numbers a user gives or a list holds: a frequency in MHz ("145.6125", "145,6125"), a step
// in kHz, the number of a kHz or Hz field, and the three fields of the window (MHz, kHz, Hz) a
// user would type for a frequency. The readers give the value or a German reason and throw
// nothing: the command line turns a reason into its message and exit status, a list into the
// problem of a row.

#include "matrix/decode.h"
#include "plan/frequencytext.h" // readDecimal(), readMhz(), typeProblemText()

#include <QString>

#include <cstdint>

inline constexpr std::int64_t kHzPerMhz = 1'000'000;
inline constexpr std::int64_t kHighestMhz = 500; // the MHz field's upper limit
inline constexpr int kMhzDecimals = 6;           // one Hz

// Why a number was not read: no number at all (a text that may be an option written after
// "--"), or a number that cannot be used (two separators, too many decimals, out of range).
enum class NumberProblem { None, NotANumber, OutOfRange };

template <typename T> struct NumberReading {
    T value{};
    NumberProblem problem = NumberProblem::None;
    QString reason; // the German sentence, full stop included: "--from: 'x' ist keine ..."
    bool ok() const { return problem == NumberProblem::None; }
};

// The text as a whole number of Hz, 0 to 500 MHz: digits, then optionally "." or the
// separator and up to six decimals. The reason names what (e.g. "FREQUENZ").
NumberReading<std::int64_t> readFrequency(const QString& text, const QString& separator,
                                          const QString& what);

// A step in kHz (up to three decimals, more than 0, at most 500 MHz) as a number of Hz.
NumberReading<std::int64_t> readStep(const QString& text, const QString& separator,
                                     const QString& what);

// A number of the kHz or Hz field: "." or the separator as decimal point, fractions and
// exponents allowed, "nan" and "inf" passed on for the computation to reject. A value too
// small for a double counts as zero (as the smallest ones do); one too large, or a text that
// is no number, is refused.
NumberReading<double> readFieldNumber(const QString& text, const QString& separator,
                                      const QString& field);

// The frequency in MHz with four to six decimals ("145.6125", "29.00625").
QString formatMhz(std::int64_t hz, const QString& separator);
