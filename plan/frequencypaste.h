#pragma once
// A whole frequency pasted into one of the window's three fields ("145,6125", "145.6125 MHz"):
// it goes into all three, split as the command line splits its FREQUENZ.

#include <QString>

#include <cstdint>
#include <optional>

// The number of a pasted text that is one whole frequency in MHz: digits with "," or "." and
// decimals, or digits with the unit "MHz" (any case), blanks round them allowed. None for any
// other text, which the field takes as typed.
std::optional<QString> pastedFrequency(const QString& pasted);

// The three fields for that number in the mode, or the German reason why they cannot hold it.
struct PastedFields {
    std::int64_t mhz = 0;
    std::int64_t khz = 0;
    std::int64_t hz = 0;
    QString error; // empty when the fields hold it
};
PastedFields fieldsOfFrequency(const QString& number, std::int32_t modus);
