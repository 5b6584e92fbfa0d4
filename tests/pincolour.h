#pragma once
// The colour a coding pin must show for its symbol in "Erg", written apart from the calculation
// so that tests and the fuzzer check it against a second statement of the legend.

#include "matrix/matrix.h"

inline TColor ExpectedPinColour(char symbol) {
    switch (symbol) {
    case '1':
        return clBlack; // bridge to pin 1
    case '2':
        return clRed; // diode to pin 2
    case '3':
        return clLime; // diode to pin 3
    default:
        return clWhite; // open
    }
}
