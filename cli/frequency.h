#pragma once
// Frequencies given as one number in MHz ("145.6125", "145,6125") and the three fields of the
// window (MHz, kHz, Hz) a user would type for them.

#include "matrix/decode.h"
#include "ui/frequencytext.h"

#include <QString>

#include <cstdint>

inline constexpr std::int64_t kHzPerMhz = 1'000'000;
inline constexpr std::int64_t kHighestMhz = 500; // the MHz field's upper limit
inline constexpr int kMhzDecimals = 6;           // one Hz

// The text as a whole number of Hz, 0 to 500 MHz: digits, then optionally "." or the
// separator and up to six decimals. Throws an input error naming what (e.g. "FREQUENZ").
std::int64_t parseMhz(const QString& text, const QString& separator, const QString& what);

// A step in kHz (up to three decimals, more than 0, at most 500 MHz) as a number of Hz.
std::int64_t parseKhz(const QString& text, const QString& separator, const QString& what);

// The frequency in MHz with four to six decimals ("145.6125", "29.00625").
QString formatMhz(std::int64_t hz, const QString& separator);
