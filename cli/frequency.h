#pragma once
// Frequencies given as one number in MHz ("145.6125", "145,6125") and the three fields of the
// window (MHz, kHz, Hz) a user would type for them.

#include <QString>

#include <cstdint>

inline constexpr std::int64_t kHzPerMhz = 1'000'000;
inline constexpr std::int64_t kHighestMhz = 500; // the MHz field's upper limit

// The text as a whole number of Hz, 0 to 500 MHz: digits, then optionally "." or the
// separator and up to six decimals. Throws UsageError naming what (e.g. "FREQUENZ").
std::int64_t parseMhz(const QString& text, const QString& separator, const QString& what);

// The window's three fields for a frequency.
struct TypedFields {
    QString Mhz; // the MHz field's text
    int Khz = 0; // 0..999
    int Hz = 0;  // mode 0: the 100 Hz digit; modes 1 and 2: that digit or a count of 10 Hz
};

// Splits a frequency in Hz the way a user types it in the mode. Empty reason: typeable;
// otherwise the German reason why the Hz field cannot hold the part below one kHz.
TypedFields typedFields(std::int64_t hz, std::int32_t modus, QString* reason);

// The frequency in MHz with four to six decimals ("145.6125", "29.00625").
QString formatMhz(std::int64_t hz, const QString& separator);
