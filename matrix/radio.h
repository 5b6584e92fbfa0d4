#pragma once
// What the radios are: the two kinds of set the socket codes, their channel rasters, the
// repeater shifts, the two intermediate frequencies, the bits of a code word and which pin
// circle of the window shows which socket pin. The calculation, reading a socket back, the
// window and the command line all take these from here. Standard C++ only.

#include "matrix/extended.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace radio {

// The constants of the code words as an 80-bit register holds them: the 64-bit significand
// nearest to the value. The shifts and 1.6 are n/5 (0.6 = 3/5, 4.6 = 23/5, 9.8 = 49/5,
// 7.6 = 38/5, 1.6 = 8/5), whose binary digits repeat 0011 for ever (1/5 = 0.00110011...₂).
// With k chosen so that n · 2^k / 5 lies in [2^63, 2^64), the significand is that quotient
// rounded: its remainder n · 2^k mod 5 is 1 or 2 (round down) or 3 or 4 (round up), never a
// tie. 2^k mod 5 is 1, 2, 4, 3 for k mod 4 = 0, 1, 2, 3:
//   0.6 · 2^64: 3 · 1 = 3 mod 5, up:   0x999999999999999A · 2^-64
//   4.6 · 2^61: 23 · 2 = 1 mod 5, down: 0x9333333333333333 · 2^-61
//   9.8 · 2^60: 49 · 1 = 4 mod 5, up:   0x9CCCCCCCCCCCCCCD · 2^-60
//   7.6 · 2^61: 38 · 2 = 1 mod 5, down: 0xF333333333333333 · 2^-61
//   1.6 · 2^63: 8 · 3 = 4 mod 5, up:    0xCCCCCCCCCCCCCCCD · 2^-63
// 1.25 (5/4) and 2 are exact in a 32-bit float already: 0xA0...0 · 2^-63 and 0x80...0 · 2^-62.
inline constexpr extended::Number kOnePointTwoFive{0xA000'0000'0000'0000, -63};
inline constexpr extended::Number kTwo{0x8000'0000'0000'0000, -62};
inline constexpr extended::Number kOnePointSix{0xCCCC'CCCC'CCCC'CCCD, -63};
inline constexpr extended::Number kShift0_6{0x9999'9999'9999'999A, -64};
inline constexpr extended::Number kShift4_6{0x9333'3333'3333'3333, -61};
inline constexpr extended::Number kShift9_8{0x9CCC'CCCC'CCCC'CCCD, -60};
inline constexpr extended::Number kShift7_6{0xF333'3333'3333'3333, -61};

// Item 0 of rgModus is the 2 m / 70 cm set; every index below 1 counts as that mode, every
// index of 1 or more as a KF81 or KF83.
constexpr bool isMode0(std::int32_t Modus) {
    return Modus < 1;
}

// How a raster turns a frequency in MHz into the value whose hundredths count its channels.
enum class Scaling {
    Divide,   // value / factor
    None,     // the frequency itself
    Multiply, // value * factor
};

struct Raster {
    std::int64_t stepHz = 0;        // channel spacing
    std::int32_t subMhzModulus = 0; // the spacing in units of the sub-MHz part (see Mode)
    Scaling scaling = Scaling::None;
    extended::Number factor{};    // with a 64-bit significand; unused without scaling
    std::int64_t hundredthHz = 0; // one hundredth of the scaled value, as a frequency step
    std::string_view caption;     // rgRaster's item, blanks as the window shows them
    std::string_view khz;         // the spacing in kHz as a German text: "12,5"
    std::string_view optionName;  // the name of --raster: "12.5"
};

struct Mode {
    std::array<Raster, 2> rasters;  // rgRaster's items 0 and 1
    std::int32_t subMhzUnitHz = 0;  // the sub-MHz part's unit at width 4
    std::int32_t defaultRaster = 0; // the item rgRaster takes when the mode is chosen
    int flagPosition = 0;           // code-word position of the raster flag pin
    int firstWholePosition = 0;     // code-word position of the whole part's highest bit
    int hzIncrement = 0;            // the Hz field's step
    int hzMax = 0;                  // the Hz field's upper end
};

// 2 m / 70 cm: the sub-MHz part counts 100 Hz; pin 28 is the raster flag, grounded for 12.5 kHz.
inline constexpr Mode kMode0{
    .rasters = {{
        {.stepHz = 12'500,
         .subMhzModulus = 125,
         .scaling = Scaling::Divide,
         .factor = kOnePointTwoFive, // one hundredth per channel
         .hundredthHz = 12'500,
         .caption = "12,5 kHz",
         .khz = "12,5",
         .optionName = "12.5"},
        {.stepHz = 20'000,
         .subMhzModulus = 200,
         .scaling = Scaling::None,
         .hundredthHz = 10'000,
         .caption = "20    kHz",
         .khz = "20",
         .optionName = "20"},
    }},
    .subMhzUnitHz = 100,
    .defaultRaster = 1,
    .flagPosition = 0,
    .firstWholePosition = 1,
    .hzIncrement = 5,
    .hzMax = 5, // 500 Hz
};

// KF81 and KF83: the sub-MHz part counts 10 Hz; pin 20 is the raster flag, grounded for
// 6.25 kHz.
inline constexpr Mode kModeKf{
    .rasters = {{
        {.stepHz = 5'000,
         .subMhzModulus = 500,
         .scaling = Scaling::Multiply,
         .factor = kTwo,
         .hundredthHz = 5'000,
         .caption = "5      kHz",
         .khz = "5",
         .optionName = "5"},
        {.stepHz = 6'250,
         .subMhzModulus = 625,
         .scaling = Scaling::Multiply,
         .factor = kOnePointSix,
         .hundredthHz = 6'250,
         .caption = "6,25 kHz",
         .khz = "6,25",
         .optionName = "6.25"},
    }},
    .subMhzUnitHz = 10,
    .defaultRaster = 0,
    .flagPosition = 8,
    .firstWholePosition = 0,
    .hzIncrement = 25,
    .hzMax = 75, // 750 Hz
};

constexpr const Mode& mode(std::int32_t Modus) {
    return isMode0(Modus) ? kMode0 : kModeKf;
}

// The raster of an rgRaster item; nullptr for an index that names none.
constexpr const Raster* raster(std::int32_t Modus, std::int32_t Index) {
    const auto& rasters = mode(Modus).rasters;
    return Index >= 0 && Index < static_cast<std::int32_t>(rasters.size())
               ? &rasters[static_cast<std::size_t>(Index)]
               : nullptr;
}

// The names of rgModus's items, in messages too.
inline constexpr std::array<std::string_view, 3> kModeNames = {"2m / 70cm", "KF81", "KF83"};

// A repeater shift: the set transmits this far below the frequency it receives on.
struct Shift {
    extended::Number mhz; // with a 64-bit significand, as the calculation subtracts it
    std::int64_t hz = 0;
    std::string_view mhzText;                    // German, with a minus sign: "−0,6 MHz"
    std::array<std::string_view, 3> optionNames; // of --relais, without sign; "" for none
};

// rgRelais's items 1 to 4; item 0 is "kein Relais".
inline constexpr std::array<Shift, 4> kShifts{{
    {kShift0_6, 600'000, "−0,6 MHz", {"0.6", "0.6mhz", "600khz"}},
    {kShift4_6, 4'600'000, "−4,6 MHz", {"4.6", "4.6mhz", ""}},
    {kShift9_8, 9'800'000, "−9,8 MHz", {"9.8", "9.8mhz", ""}},
    {kShift7_6, 7'600'000, "−7,6 MHz", {"7.6", "7.6mhz", ""}},
}};

// The shift of an rgRelais item; nullptr for none.
constexpr const Shift* shift(std::int32_t Relais) {
    return Relais >= 1 && Relais <= static_cast<std::int32_t>(kShifts.size())
               ? &kShifts[static_cast<std::size_t>(Relais - 1)]
               : nullptr;
}

// An intermediate frequency: the set receives this far from the frequency it is coded for.
struct Zf {
    double mhz = 0;
    std::int64_t hz = 0;
    std::string_view mhzText;    // German: "21,4 MHz"
    std::string_view optionName; // of --zf: "21.4"
};

// rgZF's items: index 0 is 21.4 MHz, any other 10.7 MHz.
inline constexpr std::array<Zf, 2> kZfs{{
    {21.4, 21'400'000, "21,4 MHz", "21.4"},
    {10.7, 10'700'000, "10,7 MHz", "10.7"},
}};

constexpr const Zf& zf(std::int32_t ZF) {
    return ZF == 0 ? kZfs[0] : kZfs[1];
}

// The ZF item a choice of mode brings: 10.7 MHz for the KF81, 21.4 MHz for the KF83 (both
// fixed) and for the 2 m / 70 cm sets (where the user may change it).
constexpr std::int32_t zfOfMode(std::int32_t Modus) {
    return Modus == 1 ? 1 : 0;
}

// A code word: 8 bits of the whole part (only the low ones reach the socket) and 7 bits of
// the hundredths (0..99), plus the raster flag.
inline constexpr int kWholeBits = 8;
inline constexpr int kHundredthsBits = 7;
inline constexpr int kFirstHundredthsPosition = 9; // pins 19..13 in every mode

// The window's pin circles p1 ... p16 show socket pins 13 ... 28.
inline constexpr int kPinsBeforeCircles = 12;
constexpr int circleOfPin(int Pin) {
    return Pin - kPinsBeforeCircles;
}

} // namespace radio

// The item indexes of the four radio groups as a command or a channel list sets them; the
// defaults are the window's start values.
struct RadioSettings {
    std::int32_t Modus = 0;
    std::int32_t Raster = 1;
    std::int32_t ZF = 0;
    std::int32_t Relais = 0;
};
