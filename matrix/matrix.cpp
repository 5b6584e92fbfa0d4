#include "matrix/matrix.h"

#include "matrix/extended.h"
#include "matrix/floattext.h"
#include "matrix/radio.h"
#include "matrix/strictfloat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

using radio::isMode0;

std::string ShortestText(double Value) {
    return floattext::shortest(Value);
}

// Half-way values go to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower; // exact for every finite double
    if (diff > 0.5) {
        return lower + 1;
    }
    if (diff < 0.5) {
        return lower;
    }
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// True when Text is exactly one well-formed UTF-8 encoded code point.
bool IsOneCodePoint(std::string_view Text) {
    if (Text.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(Text[0]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return false;
    }
    if (Text.size() != length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if ((c & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kMinOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kMinOfLength[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The separator must be one character that cannot be read as part of a number.
void CheckSeparator(const std::string& Separator) {
    if (!IsOneCodePoint(Separator) ||
        (Separator.size() == 1 &&
         (IsDigit(Separator[0]) || Separator[0] == '+' || Separator[0] == '-'))) {
        throw EInputError("'" + Separator + "' ist kein gültiges Dezimaltrennzeichen");
    }
}

[[noreturn]] void ThrowNoFloat(const std::string& Text) {
    throw EConvertError("'" + Text + "' ist kein gültiger Gleitkommawert");
}

[[noreturn]] void ThrowNoInteger(std::string_view Text) {
    throw EConvertError("'" + std::string(Text) + "' ist kein gültiger Integerwert");
}

// Decimal digits with an optional sign, within 32 bits ("-0" gives 0).
std::int32_t StrToInt(std::string_view Text) {
    std::string_view digits = Text;
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits[0] == '-') {
            ThrowNoInteger(Text);
        }
    }
    std::int32_t value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
        ThrowNoInteger(Text);
    }
    return value;
}

// Any index but the first scales as the second raster does.
double Scale(std::int32_t Modus, std::int32_t Raster, double Value) {
    const radio::Raster& raster = radio::mode(Modus).rasters[Raster == kRasterFirst ? 0 : 1];
    switch (raster.scaling) {
    case radio::Scaling::Divide:
        return extended::divide(Value, raster.factor);
    case radio::Scaling::Multiply:
        return extended::multiply(Value, raster.factor);
    case radio::Scaling::None:
        break;
    }
    return Value;
}

// The marker "x" stands where the raster flag pin is: pin 28 in mode 0, pin 20 on a KF81/KF83.
void InsertMarker(std::int32_t Modus, std::string& Code) {
    Code.insert(static_cast<std::size_t>(radio::mode(Modus).flagPosition), 1, 'x');
}

char CodeChar(const std::string& Code, int Position) {
    return Position < static_cast<int>(Code.size()) ? Code[Position] : '\0';
}

// Writes the hundredths as text: at least one whole digit, the separator, two decimals.
void AppendHundredths(std::uint64_t Hundredths, bool Negative, std::string_view Separator,
                      std::string& Text) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, Hundredths / 100);
    Text.reserve(static_cast<std::size_t>(res.ptr - buf) + Separator.size() + 3);
    if (Negative && Hundredths != 0) {
        Text.push_back('-');
    }
    Text.append(buf, res.ptr).append(Separator);
    Text.push_back(static_cast<char>('0' + Hundredths % 100 / 10));
    Text.push_back(static_cast<char>('0' + Hundredths % 10));
}

// Shortcut for the usual values: |Value| × 100 taken exactly as a sum of two doubles, and
// unless its fraction lies within a hair of one half, rounding the 18-digit form to hundredths
// gives the same as rounding the value itself. Leaves the rare near-half values, and values
// beyond 32-bit whole parts, to the digit-exact path.
bool FastHundredths(double Value, std::uint64_t& Hundredths) {
    constexpr double kLimit = 2147483648.0; // 18 digits move these by at most 5e-7 hundredths
    constexpr double kMargin = 1e-6;
    const double magnitude = std::fabs(Value);
    if (!(magnitude < kLimit)) {
        return false;
    }
    const double high = magnitude * 100;
    const double low = std::fma(magnitude, 100, -high); // the exact rounding error of high
    double whole = std::floor(high);
    double fraction = (high - whole) + low;
    if (fraction < 0) {
        whole -= 1;
        fraction += 1;
    } else if (fraction >= 1) {
        whole += 1;
        fraction -= 1;
    }
    if (std::fabs(fraction - 0.5) <= kMargin) {
        return false;
    }
    Hundredths = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

} // namespace

TSubMhz ComposeSubMhz(std::int32_t Modus, double KhzValue, double HzValue) {
    if (!std::isfinite(KhzValue)) {
        throw EInputError("'" + ShortestText(KhzValue) + "' ist kein gültiger kHz-Wert");
    }
    if (!std::isfinite(HzValue)) {
        throw EInputError("'" + ShortestText(HzValue) + "' ist kein gültiger Hz-Wert");
    }
    TSubMhz sub;
    // On a KF81/KF83 a Hz value above 9 counts tens of Hz: kHz 6, Hz 25 is 6.25 kHz.
    sub.Width = (!isMode0(Modus) && HzValue > 9) ? 5 : 4;
    const double khz = RoundHalfEven(KhzValue);
    const double hz = RoundHalfEven(HzValue);
    // Both are whole numbers, so the fused result is exact whenever it fits 32 bits.
    const double value = std::fma(khz, sub.Width == 5 ? 100.0 : 10.0, hz);
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max())) {
        throw EInputError("kHz-Wert '" + ShortestText(KhzValue) + "' und Hz-Wert '" +
                          ShortestText(HzValue) +
                          "' ergeben keinen darstellbaren Frequenzanteil unter 1 MHz");
    }
    sub.Value = static_cast<std::int32_t>(value);

    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, sub.Value);
    const auto length = static_cast<int>(res.ptr - buf);
    if (length < sub.Width) {
        sub.Digits.assign(static_cast<std::size_t>(sub.Width - length), '0');
    }
    sub.Digits.append(buf, res.ptr);
    return sub;
}

bool RasterOk(std::int32_t Modus, std::int32_t Raster, std::int32_t SubMhzValue, int SubMhzWidth) {
    const radio::Raster* raster = radio::raster(Modus, Raster);
    if (raster == nullptr) {
        return false;
    }
    if (isMode0(Modus)) {
        // Units of 100 Hz: 12.5 kHz = 125, 20 kHz = 200.
        return SubMhzValue % raster->subMhzModulus == 0;
    }
    // Units of 10 Hz: 5 kHz = 500, 6.25 kHz = 625.
    const std::int64_t tens =
        SubMhzWidth == 5 ? SubMhzValue : static_cast<std::int64_t>(SubMhzValue) * 10;
    return tens % raster->subMhzModulus == 0;
}

TFrequency ComposeFrequency(const std::string& MhzText, const std::string& DecimalSeparator,
                            const std::string& SubMhzDigits) {
    CheckSeparator(DecimalSeparator);
    TFrequency f;
    f.Text.reserve(MhzText.size() + DecimalSeparator.size() + SubMhzDigits.size());
    f.Text.append(MhzText).append(DecimalSeparator).append(SubMhzDigits);

    // Accepted: an optional sign, digits, at most one separator, digits; at least one digit.
    std::string number;
    number.reserve(f.Text.size());
    std::string_view rest = f.Text;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        if (rest[0] == '-') {
            number.push_back('-');
        }
        rest.remove_prefix(1);
    }
    bool seenSeparator = false;
    bool seenDigit = false;
    while (!rest.empty()) {
        if (IsDigit(rest[0])) {
            number.push_back(rest[0]);
            seenDigit = true;
            rest.remove_prefix(1);
        } else if (!seenSeparator && rest.starts_with(DecimalSeparator)) {
            number.push_back('.');
            seenSeparator = true;
            rest.remove_prefix(DecimalSeparator.size());
        } else {
            ThrowNoFloat(f.Text);
        }
    }
    if (!seenDigit) {
        ThrowNoFloat(f.Text);
    }
    if (!floattext::parseFixed(number, f.Mhz)) {
        ThrowNoFloat(f.Text); // beyond the range of a double
    }
    return f;
}

std::string IntToBin(std::int32_t Int, int anz) {
    std::string bits;
    if (anz <= 0) {
        return bits;
    }
    bits.resize(static_cast<std::size_t>(anz));
    const auto word = static_cast<std::uint32_t>(Int);
    for (int i = anz - 1; i >= 0; --i) {
        // Above bit 31 the two's complement value repeats its sign bit.
        const bool set = i < 32 ? ((word >> i) & 1u) != 0 : Int < 0;
        bits[static_cast<std::size_t>(anz - 1 - i)] = set ? '1' : '0';
    }
    return bits;
}

std::string FormatFixed2(double Value, std::string_view DecimalSeparator) {
    if (std::isnan(Value)) {
        return "NAN";
    }
    if (std::isinf(Value)) {
        return Value < 0 ? "-INF" : "INF";
    }
    if (std::uint64_t hundredths = 0; FastHundredths(Value, hundredths)) {
        std::string text;
        AppendHundredths(hundredths, Value < 0, DecimalSeparator, text);
        return text;
    }
    // 18 significant digits, to the nearest: "d.ddddddddddddddddde+XX".
    const std::string text17 = floattext::scientific17(std::fabs(Value));
    const char* sci = text17.c_str();
    char digits[18];
    digits[0] = sci[0];
    for (int i = 1; i < 18; ++i) {
        digits[i] = sci[i + 1];
    }
    int exponent = 0;
    const char* e = sci + 20; // behind the 'e'
    std::from_chars(e + (*e == '+' ? 1 : 0), sci + text17.size(), exponent);

    // Hundredths as decimal text: the digits down to the 10^-2 place, then half away from zero.
    const int kept = exponent + 3;
    std::string hundredths;
    if (kept <= 0) {
        hundredths.assign(1, (kept == 0 && digits[0] >= '5') ? '1' : '0');
    } else {
        hundredths.assign(digits, static_cast<std::size_t>(std::min(kept, 18)));
        if (kept > 18) {
            hundredths.append(static_cast<std::size_t>(kept - 18), '0');
        } else if (kept < 18 && digits[kept] >= '5') {
            int i = static_cast<int>(hundredths.size()) - 1;
            while (i >= 0 && hundredths[static_cast<std::size_t>(i)] == '9') {
                hundredths[static_cast<std::size_t>(i--)] = '0';
            }
            if (i < 0) {
                hundredths.insert(hundredths.begin(), '1');
            } else {
                ++hundredths[static_cast<std::size_t>(i)];
            }
        }
    }
    if (hundredths.size() < 3) {
        hundredths.insert(0, 3 - hundredths.size(), '0');
    }
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;

    std::string text;
    text.reserve(hundredths.size() + DecimalSeparator.size() + 1);
    if (Value < 0 && !zero) {
        text.push_back('-');
    }
    text.append(hundredths, 0, hundredths.size() - 2);
    text.append(DecimalSeparator);
    text.append(hundredths, hundredths.size() - 2, 2);
    return text;
}

namespace {

// The 8 + 7 code digits of a value whose separator has been checked.
std::string CodeDigits(double Value, const std::string& DecimalSeparator) {
    std::int32_t whole = 0;
    std::int32_t hundredths = 0;
    if (std::uint64_t h = 0; FastHundredths(Value, h)) {
        const auto magnitude = static_cast<std::int64_t>(h / 100);
        const std::int64_t signedWhole = Value < 0 ? -magnitude : magnitude;
        if (signedWhole > std::numeric_limits<std::int32_t>::max()) {
            ThrowNoInteger(std::to_string(signedWhole));
        }
        whole = static_cast<std::int32_t>(signedWhole);
        hundredths = static_cast<std::int32_t>(h % 100);
    } else {
        // Split the "%0.2f" text at the separator; a text without one is all whole part.
        const std::string text = FormatFixed2(Value, DecimalSeparator);
        const std::string_view all = text;
        const auto separator = all.find(DecimalSeparator);
        whole = StrToInt(all.substr(0, separator));
        hundredths = StrToInt(separator == std::string_view::npos
                                  ? std::string_view{}
                                  : all.substr(separator + DecimalSeparator.size()));
    }
    std::string digits = IntToBin(whole, radio::kWholeBits);
    digits += IntToBin(hundredths, radio::kHundredthsBits);
    return digits;
}

} // namespace

std::string CodeWord(double Value, const std::string& DecimalSeparator) {
    CheckSeparator(DecimalSeparator);
    return CodeDigits(Value, DecimalSeparator);
}

double TxValue(const TMatrixInput& Input, double Frequency) {
    double value = Frequency;
    if (const radio::Shift* shift = radio::shift(Input.Relais)) {
        value = extended::subtract(value, shift->mhz);
    }
    return Scale(Input.Modus, Input.Raster, value);
}

double RxValue(const TMatrixInput& Input, double Frequency) {
    // Only transmitting is shifted; the set receives on the entered frequency.
    const extended::Number zf = extended::ofDouble(radio::zf(Input.ZF).mhz);
    const double value =
        isMode0(Input.Modus) ? extended::subtract(Frequency, zf) : extended::add(Frequency, zf);
    return Scale(Input.Modus, Input.Raster, value);
}

TPinAssignment AssignPins(std::int32_t Modus, std::int32_t Raster, const std::string& TxCode,
                          const std::string& RxCode) {
    TPinAssignment pins;
    pins.Symbols.assign(kCodePins, 'x');
    for (int k = 0; k < kCodePins; ++k) {
        const bool txLow = CodeChar(TxCode, k) == '0';
        const bool rxLow = CodeChar(RxCode, k) == '0';
        PinWiring wiring = PinWiring::Open;
        if (txLow && rxLow)
            wiring = PinWiring::Pin1;
        else if (rxLow)
            wiring = PinWiring::DiodePin2;
        else if (txLow)
            wiring = PinWiring::DiodePin3;
        // The raster flag: pin 28 tied to ground selects 12.5 kHz on a 2 m / 70 cm set,
        // pin 20 tied to ground selects 6.25 kHz on a KF81/KF83.
        if (k == radio::mode(Modus).flagPosition) {
            const bool second = Raster == kRasterSecond;
            const bool grounded = isMode0(Modus) ? !second : second;
            wiring = grounded ? PinWiring::Pin1 : PinWiring::Open;
        }
        pins.Symbols[static_cast<std::size_t>(k)] = pinWiring(wiring).symbol;
        pins.Colors[static_cast<std::size_t>(k)] = pinWiring(wiring).colour;
    }
    return pins;
}

TMatrixResult ComputeMatrix(const TMatrixInput& Input) {
    const TSubMhz sub = ComposeSubMhz(Input.Modus, Input.KhzValue, Input.HzValue);
    TMatrixResult result;
    if (!RasterOk(Input.Modus, Input.Raster, sub.Value, sub.Width)) {
        // An unusable MHz text goes unnoticed here: the raster is checked first.
        result.RasterError = true;
        result.PinColors.fill(clWhite);
        result.ResultText = kRasterErrorText;
        return result;
    }
    const TFrequency frequency =
        ComposeFrequency(Input.MhzText, Input.DecimalSeparator, sub.Digits);
    std::string tx = CodeDigits(TxValue(Input, frequency.Mhz), Input.DecimalSeparator);
    std::string rx = CodeDigits(RxValue(Input, frequency.Mhz), Input.DecimalSeparator);
    InsertMarker(Input.Modus, tx);
    InsertMarker(Input.Modus, rx);

    TPinAssignment pins = AssignPins(Input.Modus, Input.Raster, tx, rx);
    result.ResultText.reserve(64);
    result.ResultText.append("TX\t").append(tx).append("\r\nRX\t").append(rx);
    result.ResultText.append("\r\nErg\t").append(pins.Symbols);
    if (Input.Relais > 0) {
        result.ResultText.append("\r\n").append(kRelaisLine);
    }
    result.TxCode = std::move(tx);
    result.RxCode = std::move(rx);
    result.PinSymbols = std::move(pins.Symbols);
    result.PinColors = pins.Colors;
    result.Frequency = frequency;
    return result;
}
