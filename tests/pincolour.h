#pragma once
// The colour a coding pin must show for its symbol in "Erg", and the name --json gives it,
// written apart from the program's table of wirings so that tests and the fuzzer check that
// table against a second statement of the legend.

#include "matrix/matrix.h"

#include <array>
#include <string>

struct ExpectedWiring {
    char symbol;
    TColor colour;
    const char* jsonName;
};

inline constexpr std::array<ExpectedWiring, 4> kExpectedWirings{{
    {'x', clWhite, "white"}, // open
    {'1', clBlack, "black"}, // bridge to pin 1
    {'2', clRed, "red"},     // diode to pin 2
    {'3', clLime, "lime"},   // diode to pin 3
}};

inline const ExpectedWiring& expectedWiringOfSymbol(char symbol) {
    for (const ExpectedWiring& row : kExpectedWirings)
        if (row.symbol == symbol)
            return row;
    return kExpectedWirings[0];
}

inline TColor ExpectedPinColour(char symbol) {
    return expectedWiringOfSymbol(symbol).colour;
}

inline std::string ExpectedColourName(char symbol) {
    return expectedWiringOfSymbol(symbol).jsonName;
}

// The symbol of a pin circle's colour; "x" for white and any colour no wiring has.
inline char ExpectedPinSymbol(TColor colour) {
    for (const ExpectedWiring& row : kExpectedWirings)
        if (row.colour == colour)
            return row.symbol;
    return 'x';
}
