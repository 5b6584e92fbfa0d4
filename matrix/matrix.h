#pragma once
// The diode matrix of a Bosch PLL radio's 28-pin coding socket: from one wanted frequency and
// the radio's settings to the transmit and receive code words and the wiring of the sixteen
// coding pins 28 down to 13. Standard C++ only; the window uses nothing but this header, and
// reading a wired socket back lives beside it in matrix/decode.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Colours as 24-bit values 0x00BBGGRR: red in the low byte, blue in the high one.
using TColor = std::uint32_t;
inline constexpr TColor clWhite = 0xFFFFFF; // pin left open
inline constexpr TColor clBlack = 0x000000; // pin tied directly to pin 1 (ground)
inline constexpr TColor clRed = 0x0000FF;   // diode to pin 2 (Low while receiving)
inline constexpr TColor clLime = 0x00FF00;  // diode to pin 3 (Low while transmitting)

// The four ways a coding pin is wired, stated once: the calculation, the socket's wiring, the
// sheet's legend, the parts list and the command line all read them from kPinWirings.
enum class PinWiring { Open, Pin1, DiodePin2, DiodePin3 };

struct PinWiringRow {
    PinWiring wiring;
    char symbol;                 // in "Erg" and the pin symbols
    TColor colour;               // the pin circle's fill
    int commonPin;               // the socket pin 1, 2 or 3 it is wired to; 0 when open
    std::string_view colourName; // the command line's --json name
    std::string_view words;      // the pin list and the screen reader: "Diode an Pin 2"
    std::string_view legend;     // the line of the sheet's legend
};

inline constexpr std::array<PinWiringRow, 4> kPinWirings{{
    {PinWiring::Open, 'x', clWhite, 0, "white", "offen", "weiß: offen, bleibt frei"},
    {PinWiring::Pin1, '1', clBlack, 1, "black", "direkt an Pin 1",
     "schwarz: Brücke direkt an Pin 1"},
    {PinWiring::DiodePin2, '2', clRed, 2, "red", "Diode an Pin 2",
     "rot: Diode nach Pin 2 (Low beim Empfang)"},
    {PinWiring::DiodePin3, '3', clLime, 3, "lime", "Diode an Pin 3",
     "grün: Diode nach Pin 3 (Low beim Senden)"},
}};

constexpr const PinWiringRow& pinWiring(PinWiring wiring) {
    return kPinWirings[static_cast<std::size_t>(wiring)];
}

// The row of a pin circle's colour; nullptr for a colour no coding pin shows.
constexpr const PinWiringRow* pinWiringOfColour(TColor colour) {
    for (const PinWiringRow& row : kPinWirings)
        if (row.colour == colour)
            return &row;
    return nullptr;
}

// The row of a pin symbol; nullptr for a character that is none.
constexpr const PinWiringRow* pinWiringOfSymbol(char symbol) {
    for (const PinWiringRow& row : kPinWirings)
        if (row.symbol == symbol)
            return &row;
    return nullptr;
}

// What a coding pin is wired to, by the colour of its pin circle: the words of the pin list and
// of a screen reader ("Pin 20: Diode an Pin 2"); "offen" for any colour no wiring has.
constexpr std::string_view wiringOf(TColor Color) {
    const PinWiringRow* row = pinWiringOfColour(Color);
    return (row != nullptr ? *row : pinWiring(PinWiring::Open)).words;
}

inline constexpr int kCodePins = 16; // positions 0..15 = socket pins 28..13

// Radio-group item indexes as the window numbers them.
inline constexpr int kModus2m70cm = 0;  // 1 = KF81, 2 = KF83 ("modes 1 and 2")
inline constexpr int kRasterFirst = 0;  // 12.5 kHz in mode 0, 5 kHz in modes 1 and 2
inline constexpr int kRasterSecond = 1; // 20 kHz in mode 0, 6.25 kHz in modes 1 and 2

// Base of every error the computation raises; what() is the German text shown to the user.
class MatrixError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no number: "'%s' ist kein gültiger Gleitkommawert" or
// "'%s' ist kein gültiger Integerwert".
class EConvertError : public MatrixError {
public:
    using MatrixError::MatrixError;
};

// Input the window can never produce (NaN, infinities, values beyond the 32-bit sub-MHz part,
// an unusable decimal separator); the message names the value.
class EInputError : public MatrixError {
public:
    using MatrixError::MatrixError;
};

struct TMatrixInput {
    std::int32_t Modus = 0;      // rgModus: 0 "2m / 70cm", 1 "KF81", 2 "KF83"; below 1 counts as 0
    std::int32_t Raster = 1;     // rgRaster: 0 first raster, 1 second, anything else never passes
    std::int32_t ZF = 0;         // rgZF: 0 = 21.4 MHz, any other = 10.7 MHz
    std::int32_t Relais = 0;     // rgRelais: 0 none, 1..4 = -0.6, -4.6, -9.8, -7.6 MHz
    std::string MhzText = "144"; // the MHz field's text, UTF-8, not trimmed or checked
    double KhzValue = 0;
    double HzValue = 0;
    std::string DecimalSeparator = ","; // one Unicode character, UTF-8 encoded

    friend bool operator==(const TMatrixInput&, const TMatrixInput&) = default;
};

struct TFrequency {
    std::string Text; // MhzText + DecimalSeparator + SubMhz digits
    double Mhz = 0;
};

struct TMatrixResult {
    bool RasterError = false;
    TFrequency Frequency;   // the channel as composed from the fields; empty, 0 on a raster error
    std::string TxCode;     // 16 characters, "0"/"1" and one "x"; empty on a raster error
    std::string RxCode;     // same layout
    std::string PinSymbols; // "x", "1", "2", "3" per position, position 0 (pin 28) first
    std::array<TColor, kCodePins> PinColors{}; // by position; all clWhite on a raster error
    std::string ResultText; // the memo's text, lines joined by CR LF, no line end at the end
};

struct TSubMhz {
    std::int32_t Value = 0; // in 100 Hz (width 4) or 10 Hz (width 5)
    int Width = 4;
    std::string Digits; // Value in decimal, padded with leading zeros to Width, never cut
};

struct TPinAssignment {
    std::string Symbols;
    std::array<TColor, kCodePins> Colors{};
};

inline constexpr std::string_view kRasterErrorText =
    "Rasterfehler, bitte das Raster korrekt einstellen oder eine andere Frequenz wählen.";
inline constexpr std::string_view kRelaisLine = " RELAISBETRIEB !!";

// The kHz and Hz values, rounded half to even, as the digits below the decimal separator.
// Throws EInputError for NaN, infinities and values whose composition leaves 32 bits.
TSubMhz ComposeSubMhz(std::int32_t Modus, double KhzValue, double HzValue);

// True when the sub-MHz part is a whole multiple of the selected channel raster.
bool RasterOk(std::int32_t Modus, std::int32_t Raster, std::int32_t SubMhzValue, int SubMhzWidth);

// Joins the MHz text, the separator and the digits and reads the result as a number of MHz.
// Throws EConvertError for a text that is no number, EInputError for an unusable separator.
TFrequency ComposeFrequency(const std::string& MhzText, const std::string& DecimalSeparator,
                            const std::string& SubMhzDigits);

// The low anz bits of Int (two's complement), most significant first.
std::string IntToBin(std::int32_t Int, int anz);

// The value as "%0.2f" writes it, split at the separator: 8 bits of the whole part followed by
// 7 bits of the hundredths. Throws EConvertError when a part is no 32-bit integer.
std::string CodeWord(double Value, const std::string& DecimalSeparator);

// Value as "%0.2f" writes it with the given separator: 18 significant digits, then half away
// from zero to two decimals, never "-0,00".
std::string FormatFixed2(double Value, std::string_view DecimalSeparator);

// The scaled transmit and receive values of a frequency in MHz.
double TxValue(const TMatrixInput& Input, double Frequency);
double RxValue(const TMatrixInput& Input, double Frequency);

// Symbols and colours of the sixteen coding pins from the two code words with their marker.
TPinAssignment AssignPins(std::int32_t Modus, std::int32_t Raster, const std::string& TxCode,
                          const std::string& RxCode);

// The whole calculation. A raster error is a normal result; a conversion error leaves with
// EConvertError (or EInputError) and no partial result.
TMatrixResult ComputeMatrix(const TMatrixInput& Input);

// The socket pin (28..13) of a code-word position (0..15) and the reverse.
constexpr int PinOfPosition(int Position) {
    return 28 - Position;
}
constexpr int PositionOfPin(int Pin) {
    return 28 - Pin;
}
