#pragma once
// Reading a wired socket back, and the fields a user types for a frequency: the window's input
// for a channel given in Hz, and every channel whose calculation gives a socket's pin symbols.

#include "matrix/matrix.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a frequency cannot be typed into the window's three fields in a mode.
enum class TypeProblem {
    None,
    Below100Hz,    // mode 0: the Hz field holds only the 100 Hz digit
    Mode0Above500, // mode 0: the Hz field reaches 5 (500 Hz) at most
    SingleHz,      // modes 1 and 2: the Hz field counts 10 Hz at the finest
    TensBelow100,  // modes 1 and 2: 10 to 90 Hz; one digit in the Hz field counts 100 Hz
    KfAbove750,    // modes 1 and 2: the Hz field reaches 75 (750 Hz) at most
};

// The MHz, kHz and Hz fields of a frequency given in whole Hz (0 or more), as a user types it:
// mode 0 the 100 Hz digit; modes 1 and 2 that digit, or a two-digit count of 10 Hz when the
// part below 1 kHz is no whole number of 100 Hz.
struct TypedFields {
    std::string MhzText;
    std::int32_t Khz = 0;
    std::int32_t Hz = 0;
    TypeProblem Problem = TypeProblem::None;
};
TypedFields typedFields(std::int32_t Modus, std::int64_t FrequencyHz);

// The window's input for a channel typed as typedFields splits it, with this decimal separator.
TMatrixInput channelInput(std::int32_t Modus, std::int32_t Raster, std::int32_t ZF,
                          std::int32_t Relais, const TypedFields& Fields,
                          const std::string& DecimalSeparator);

inline constexpr std::int64_t kDecodeHighestHz = 500'000'000; // the MHz field's upper end

struct DecodeInput {
    std::int32_t Modus = 0;
    std::int32_t ZF = 0;
    std::int32_t Relais = 0;
    std::string PinSymbols; // "x", "1", "2", "3" for pins 28 down to 13, as "Erg" shows them
};

struct DecodeResult {
    std::int32_t Raster = 0; // from the raster flag: pin 28 in mode 0, pin 20 in modes 1 and 2
    std::string TxCode;
    std::string RxCode;
    std::int32_t TxWholeBits = 0; // the low 8 bits of the whole part, all the socket keeps
    std::int32_t TxHundredths = 0;
    std::int32_t RxWholeBits = 0;
    std::int32_t RxHundredths = 0;
    // Channels from 0 to 500 MHz on the raster whose calculation gives this transmit (receive)
    // code word, and those that give both; ascending, in Hz.
    std::vector<std::int64_t> TxFrequenciesHz;
    std::vector<std::int64_t> RxFrequenciesHz;
    std::vector<std::int64_t> FrequenciesHz;
};

// Throws EInputError naming the pin ("Pin 20: ...") for symbols no calculation produces: a
// wrong length or character, "2" or "3" at the raster flag, hundredths above 99.
DecodeResult decodePins(const DecodeInput& Input);
