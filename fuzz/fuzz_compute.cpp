// Fuzzes the calculation of the diode matrix with every input the record can hold: any item
// indexes, NaN, infinities, huge and negative kHz and Hz values, any bytes as MHz text and as
// separator; besides IntToBin, FormatFixed2, CodeWord, typedFields and reading a socket back.
//
// Each run checks what must hold, not only that nothing crashes: every error is a MatrixError
// of the kind and text the failing step gives, a result has well-formed code words and pin
// symbols that agree with its colours, and a frequency the window can take is found again by
// reading its socket back.
//
// Input layout: one byte chooses the function, the rest feeds its arguments in order (see
// make_seeds.py, which writes the seed corpus in the same layout).

#include "fuzz/fuzz_input.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "tests/pincolour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace {

enum class Fails { No, Input, Convert, OtherMatrixError };

struct Attempt {
    Fails fails = Fails::No;
    std::string message;
    bool operator==(const Attempt&) const = default;
};

const char* Name(Fails f) {
    switch (f) {
    case Fails::No:
        return "no error";
    case Fails::Input:
        return "EInputError";
    case Fails::Convert:
        return "EConvertError";
    default:
        return "MatrixError";
    }
}

std::string Describe(const Attempt& a) {
    return std::string(Name(a.fails)) + " '" + a.message + "'";
}

// Runs one call; an exception that is no MatrixError is a finding of its own.
Attempt Try(const std::function<void()>& call) {
    try {
        call();
        return {};
    } catch (const EConvertError& e) {
        return {Fails::Convert, e.what()};
    } catch (const EInputError& e) {
        return {Fails::Input, e.what()};
    } catch (const MatrixError& e) {
        return {Fails::OtherMatrixError, e.what()};
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, std::string("an exception that is no MatrixError: ") + e.what());
    } catch (...) {
        FUZZ_CHECK(false, "an exception that is no std::exception");
    }
    return {};
}

double TakeNumber(FuzzInput& in) {
    static const double kSpecial[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        -0.0,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        2147483647.0,
        2147483648.0,
        -2147483648.0,
        -2147483649.0,
        214748364.7,
        21474836.47,
        21474836.48,
        9.0,
        std::nextafter(9.0, 10.0),
        0.5,
        1.5,
        2.5,
        -0.5,
        0.49999999999999994,
        1e300,
        1e-300,
        4503599627370496.5,
        9007199254740993.0,
    };
    switch (in.take<std::uint8_t>() % 4) {
    case 0:
        return in.take<double>();
    case 1:
        return in.take<std::int32_t>();
    case 2:
        return in.take<std::int32_t>() / 2.0;
    default:
        return kSpecial[in.take<std::uint8_t>() % std::size(kSpecial)];
    }
}

// Code point as UTF-8, surrogates and all, as a careless encoder would write it.
std::string Utf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | ((cp >> 18) & 0x07));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string TakeSeparator(FuzzInput& in) {
    switch (in.take<std::uint8_t>() % 4) {
    case 0:
        return ",";
    case 1:
        return ".";
    case 2:
        return Utf8(in.take<std::uint32_t>() % 0x110000);
    default:
        return in.takeBytes(in.take<std::uint8_t>() % 6);
    }
}

std::string TakeMhzText(FuzzInput& in) {
    switch (in.take<std::uint8_t>() % 3) {
    case 0:
        return std::to_string(in.take<std::uint16_t>() % 501); // what the MHz field shows
    case 1:
        return std::to_string(in.take<std::int32_t>());
    default:
        return in.takeBytes(in.take<std::uint8_t>() % 32);
    }
}

// One well-formed UTF-8 sequence (the byte ranges of Unicode's table 3-7) that is no digit
// and no sign.
bool UsableSeparator(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto in = [&](std::size_t i, int lo, int hi) { return b(i) >= lo && b(i) <= hi; };
    if (s.size() == 1)
        return b(0) < 0x80 && !(s[0] >= '0' && s[0] <= '9') && s[0] != '+' && s[0] != '-';
    if (s.size() == 2)
        return in(0, 0xC2, 0xDF) && in(1, 0x80, 0xBF);
    if (s.size() == 3)
        return ((b(0) == 0xE0 && in(1, 0xA0, 0xBF)) ||
                ((in(0, 0xE1, 0xEC) || in(0, 0xEE, 0xEF)) && in(1, 0x80, 0xBF)) ||
                (b(0) == 0xED && in(1, 0x80, 0x9F))) &&
               in(2, 0x80, 0xBF);
    if (s.size() == 4)
        return ((b(0) == 0xF0 && in(1, 0x90, 0xBF)) || (in(0, 0xF1, 0xF3) && in(1, 0x80, 0xBF)) ||
                (b(0) == 0xF4 && in(1, 0x80, 0x8F))) &&
               in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF);
    return false;
}

// "%0.2f" as the code words need it: 18 significant digits to the nearest, then half away from
// zero to hundredths. Built on printf's exact conversion, apart from the code under test.
std::string ReferenceFixed2(double v, std::string_view sep) {
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.17e", std::fabs(v)); // d.ddddddddddddddddde+XX
    std::string mantissa = std::string(1, sci[0]) + std::string(sci + 2, 17);
    const int exponent = std::atoi(sci + 20);
    // |v| = mantissa * 10^(exponent - 17); in hundredths the power is exponent - 15.
    const int power = exponent - 15;
    std::string hundredths;
    if (power >= 0) {
        hundredths = mantissa + std::string(static_cast<std::size_t>(power), '0');
    } else if (-power > 18) {
        hundredths = "0";
    } else {
        const std::size_t keep = static_cast<std::size_t>(18 + power);
        hundredths = keep == 0 ? "0" : mantissa.substr(0, keep);
        if (mantissa[keep] >= '5') {
            std::size_t i = hundredths.size();
            while (i > 0 && hundredths[i - 1] == '9')
                hundredths[--i] = '0';
            if (i == 0)
                hundredths.insert(0, "1");
            else
                ++hundredths[i - 1];
        }
    }
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size()));
    const bool zero = hundredths.empty();
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string text = (v < 0 && !zero) ? "-" : "";
    text += hundredths.substr(0, hundredths.size() - 2);
    text += sep;
    text += hundredths.substr(hundredths.size() - 2);
    return text;
}

// The number text ComposeFrequency must accept: a sign, digits, at most one separator, more
// digits, one digit at least. Gives the same text with "." for the separator, or "".
std::string AcceptedNumber(std::string_view text, std::string_view sep) {
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        out += text[i++];
    bool digit = false;
    bool separator = false;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            out += text[i++];
            digit = true;
        } else if (!separator && !sep.empty() && text.substr(i, sep.size()) == sep) {
            out += '.';
            i += sep.size();
            separator = true;
        } else {
            return "";
        }
    }
    return digit ? out : "";
}

using radio::isMode0;

char SymbolOf(char tx, char rx) {
    if (tx == '0' && rx == '0')
        return '1';
    if (rx == '0')
        return '2';
    if (tx == '0')
        return '3';
    return 'x';
}

// Code word of a result: sixteen characters, "0"/"1" and the marker at the flag position.
void CheckCodeShape(const std::string& code, int flag) {
    FUZZ_CHECK(code.size() == kCodePins, code);
    for (int k = 0; k < kCodePins; ++k) {
        const char c = code[static_cast<std::size_t>(k)];
        FUZZ_CHECK(k == flag ? c == 'x' : (c == '0' || c == '1'), code);
    }
}

// A result's symbols agree with its code words and the raster, its colours with its symbols.
void CheckPins(const TMatrixInput& input, const TMatrixResult& r) {
    const int flag = radio::mode(input.Modus).flagPosition;
    CheckCodeShape(r.TxCode, flag);
    CheckCodeShape(r.RxCode, flag);
    FUZZ_CHECK(r.PinSymbols.size() == kCodePins, r.PinSymbols);
    for (int k = 0; k < kCodePins; ++k) {
        const auto i = static_cast<std::size_t>(k);
        char expected = SymbolOf(r.TxCode[i], r.RxCode[i]);
        if (k == flag) // pin 28 grounded: 12.5 kHz; pin 20 grounded: 6.25 kHz
            expected = (input.Raster == kRasterFirst) == isMode0(input.Modus) ? '1' : 'x';
        FUZZ_CHECK(r.PinSymbols[i] == expected, r.PinSymbols + " at " + std::to_string(k));
        FUZZ_CHECK(r.PinColors[i] == ExpectedPinColour(r.PinSymbols[i]), r.PinSymbols);
    }
    std::string text = "TX\t" + r.TxCode + "\r\nRX\t" + r.RxCode + "\r\nErg\t" + r.PinSymbols;
    if (input.Relais > 0)
        text += "\r\n" + std::string(kRelaisLine);
    FUZZ_CHECK(r.ResultText == text, r.ResultText);
}

bool WholeIn(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

// A calculation the window can make: its frequency must come back from the socket's wiring.
void CheckReadBack(const TMatrixInput& input, const TSubMhz& sub, const TMatrixResult& r) {
    if (input.Modus < 0 || input.Modus > 2 || input.ZF < 0 || input.ZF > 1 || input.Relais < 0 ||
        input.Relais > 4 || input.DecimalSeparator != "," || !WholeIn(input.KhzValue, 0, 999) ||
        !WholeIn(input.HzValue, 0, radio::mode(input.Modus).hzMax))
        return;
    const std::string& mhz = input.MhzText;
    if (mhz.empty() || mhz.size() > 3 || (mhz.size() > 1 && mhz[0] == '0') ||
        !std::all_of(mhz.begin(), mhz.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const std::int64_t hz =
        std::stoll(mhz) * 1'000'000 + std::int64_t(sub.Value) * (sub.Width == 5 ? 10 : 100);
    if (hz > kDecodeHighestHz)
        return;
    DecodeInput d;
    d.Modus = input.Modus;
    d.ZF = input.ZF;
    d.Relais = input.Relais;
    d.PinSymbols = r.PinSymbols;
    DecodeResult back;
    const Attempt a = Try([&] { back = decodePins(d); });
    FUZZ_CHECK(a.fails == Fails::No, Describe(a) + " reading back " + r.PinSymbols);
    FUZZ_CHECK(back.Raster == input.Raster, r.PinSymbols);
    FUZZ_CHECK(back.TxCode == r.TxCode && back.RxCode == r.RxCode, back.TxCode + back.RxCode);
    FUZZ_CHECK(std::binary_search(back.FrequenciesHz.begin(), back.FrequenciesHz.end(), hz),
               std::to_string(hz) + " Hz not read back from " + r.PinSymbols);
}

void FuzzComputeMatrix(FuzzInput& in) {
    TMatrixInput input;
    input.Modus = in.take<std::int32_t>();
    input.Raster = in.take<std::int32_t>();
    input.ZF = in.take<std::int32_t>();
    input.Relais = in.take<std::int32_t>();
    input.KhzValue = TakeNumber(in);
    input.HzValue = TakeNumber(in);
    input.MhzText = TakeMhzText(in);
    input.DecimalSeparator = TakeSeparator(in);

    TMatrixResult result;
    const Attempt got = Try([&] { result = ComputeMatrix(input); });
    FUZZ_CHECK(got.fails != Fails::OtherMatrixError, Describe(got));
    FUZZ_CHECK(got.fails == Fails::No || !got.message.empty(), "an error without text");

    // The same steps one by one: the first that fails decides the error.
    TSubMhz sub;
    Attempt step = Try([&] { sub = ComposeSubMhz(input.Modus, input.KhzValue, input.HzValue); });
    if (step.fails != Fails::No) {
        FUZZ_CHECK(step.fails == Fails::Input, Describe(step));
        FUZZ_CHECK(got == step, Describe(got) + " instead of " + Describe(step));
        return;
    }
    FUZZ_CHECK(sub.Width == (!isMode0(input.Modus) && input.HzValue > 9 ? 5 : 4), sub.Digits);
    // nearbyint rounds half-way values to the even neighbour, as the fields' values are taken;
    // within these bounds the long double sum is exact.
    if (std::fabs(input.KhzValue) < 0x1p40 && std::fabs(input.HzValue) < 0x1p50) {
        const long double composed =
            std::nearbyint(input.KhzValue) * (sub.Width == 5 ? 100.0L : 10.0L) +
            std::nearbyint(input.HzValue);
        FUZZ_CHECK(composed == sub.Value, sub.Digits);
    }
    // The plain decimal text, minus sign and all, padded with zeros in front to the width.
    const std::string plain = std::to_string(sub.Value);
    const std::size_t width = static_cast<std::size_t>(sub.Width);
    FUZZ_CHECK(sub.Digits == std::string(width - std::min(width, plain.size()), '0') + plain,
               sub.Digits);

    if (!RasterOk(input.Modus, input.Raster, sub.Value, sub.Width)) {
        FUZZ_CHECK(got.fails == Fails::No, Describe(got) + " instead of the raster error");
        FUZZ_CHECK(result.RasterError && result.ResultText == kRasterErrorText, result.ResultText);
        FUZZ_CHECK(result.TxCode.empty() && result.RxCode.empty(), result.TxCode);
        FUZZ_CHECK(std::all_of(result.PinColors.begin(), result.PinColors.end(),
                               [](TColor c) { return c == clWhite; }),
                   "coloured pins on a raster error");
        return;
    }
    FUZZ_CHECK(input.Raster == kRasterFirst || input.Raster == kRasterSecond,
               "raster index " + std::to_string(input.Raster) + " passed");

    TFrequency frequency;
    step = Try(
        [&] { frequency = ComposeFrequency(input.MhzText, input.DecimalSeparator, sub.Digits); });
    const std::string text = input.MhzText + input.DecimalSeparator + sub.Digits;
    if (!UsableSeparator(input.DecimalSeparator)) {
        FUZZ_CHECK(step.fails == Fails::Input, Describe(step));
    } else if (const std::string number = AcceptedNumber(text, input.DecimalSeparator);
               number.empty()) {
        FUZZ_CHECK(step.fails == Fails::Convert, Describe(step) + " for " + text);
    } else if (const double value = std::strtod(number.c_str(), nullptr); std::isfinite(value)) {
        FUZZ_CHECK(step.fails == Fails::No, Describe(step) + " for " + text);
        FUZZ_CHECK(frequency.Text == text && frequency.Mhz == value, frequency.Text);
    } else {
        FUZZ_CHECK(step.fails == Fails::Convert, Describe(step) + " for " + text);
    }
    if (step.fails != Fails::No) {
        FUZZ_CHECK(got == step, Describe(got) + " instead of " + Describe(step));
        return;
    }

    std::string tx;
    std::string rx;
    step = Try([&] {
        tx = CodeWord(TxValue(input, frequency.Mhz), input.DecimalSeparator);
        rx = CodeWord(RxValue(input, frequency.Mhz), input.DecimalSeparator);
    });
    FUZZ_CHECK(got == step, Describe(got) + " instead of " + Describe(step));
    if (step.fails != Fails::No)
        return;

    FUZZ_CHECK(!result.RasterError, result.ResultText);
    const auto flag = static_cast<std::size_t>(radio::mode(input.Modus).flagPosition);
    tx.insert(flag, 1, 'x');
    rx.insert(flag, 1, 'x');
    FUZZ_CHECK(result.TxCode == tx && result.RxCode == rx, result.TxCode + " " + result.RxCode);
    CheckPins(input, result);
    CheckReadBack(input, sub, result);
}

void FuzzIntToBin(FuzzInput& in) {
    const auto value = in.take<std::int32_t>();
    const int anz = in.take<std::int8_t>();
    const std::string bits = IntToBin(value, anz);
    FUZZ_CHECK(bits.size() == static_cast<std::size_t>(std::max(anz, 0)), bits);
    for (int i = 0; i < anz; ++i) {
        const int bit = anz - 1 - i;
        const bool set =
            bit < 32 ? ((static_cast<std::uint32_t>(value) >> bit) & 1u) != 0 : value < 0;
        FUZZ_CHECK(bits[static_cast<std::size_t>(i)] == (set ? '1' : '0'), bits);
    }
}

void FuzzFormatFixed2(FuzzInput& in) {
    const double value = TakeNumber(in);
    const std::string sep = in.takeBytes(in.take<std::uint8_t>() % 5);
    const std::string got = FormatFixed2(value, sep);
    const std::string expected = ReferenceFixed2(value, sep);
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.17g", value);
    FUZZ_CHECK(got == expected, std::string(shown) + " gives " + got + ", not " + expected);
}

void FuzzCodeWord(FuzzInput& in) {
    const double value = TakeNumber(in);
    const std::string sep = TakeSeparator(in);
    std::string code;
    const Attempt a = Try([&] { code = CodeWord(value, sep); });
    if (!UsableSeparator(sep)) {
        FUZZ_CHECK(a.fails == Fails::Input, Describe(a));
        return;
    }
    // The whole part and the hundredths of the "%0.2f" text, each a 32-bit integer or no code.
    const std::string text = ReferenceFixed2(value, ",");
    const auto comma = text.find(',');
    long long whole = 0;
    const bool fits = comma != std::string::npos && comma <= 11 &&
                      (whole = std::stoll(text.substr(0, comma)),
                       whole >= std::numeric_limits<std::int32_t>::min() &&
                           whole <= std::numeric_limits<std::int32_t>::max());
    if (!fits) {
        FUZZ_CHECK(a.fails == Fails::Convert, Describe(a) + " for " + text);
        return;
    }
    FUZZ_CHECK(a.fails == Fails::No, Describe(a) + " for " + text);
    const int hundredths = std::stoi(text.substr(comma + 1));
    const std::string expected = IntToBin(static_cast<std::int32_t>(whole), radio::kWholeBits) +
                                 IntToBin(hundredths, radio::kHundredthsBits);
    FUZZ_CHECK(code == expected, text + " gives " + code);
}

void FuzzTypedFields(FuzzInput& in) {
    const auto modus = in.take<std::int32_t>();
    std::int64_t hz = in.take<std::int64_t>();
    if (in.take<std::uint8_t>() % 2 == 0)
        hz = static_cast<std::int64_t>(static_cast<std::uint64_t>(hz) % 600'000'001);
    const TypedFields f = typedFields(modus, hz);
    if (hz < 0)
        return; // no frequency; only that nothing breaks
    FUZZ_CHECK(f.MhzText == std::to_string(hz / 1'000'000), f.MhzText);
    FUZZ_CHECK(f.Khz >= 0 && f.Khz <= 999, std::to_string(f.Khz));
    if (f.Problem != TypeProblem::None)
        return;
    FUZZ_CHECK(f.Hz >= 0 && f.Hz <= radio::mode(modus).hzMax, std::to_string(f.Hz));
    // The fields typed into the window give the frequency again.
    const TSubMhz sub = ComposeSubMhz(modus, f.Khz, f.Hz);
    const std::int64_t again =
        std::stoll(f.MhzText) * 1'000'000 + std::int64_t(sub.Value) * (sub.Width == 5 ? 10 : 100);
    FUZZ_CHECK(again == hz, std::to_string(hz) + " typed as " + f.MhzText + " " +
                                std::to_string(f.Khz) + " " + std::to_string(f.Hz));
}

void FuzzDecodePins(FuzzInput& in) {
    DecodeInput d;
    d.Modus = in.take<std::int32_t>();
    d.ZF = in.take<std::int32_t>();
    d.Relais = in.take<std::int32_t>();
    if (in.take<std::uint8_t>() % 2 == 0) {
        const auto bits = in.take<std::uint32_t>();
        for (int k = 0; k < kCodePins; ++k)
            d.PinSymbols += "x123"[(bits >> (2 * k)) & 3u];
    } else {
        d.PinSymbols = in.takeBytes(in.take<std::uint8_t>() % 24);
    }
    DecodeResult r;
    const Attempt a = Try([&] { r = decodePins(d); });
    if (a.fails != Fails::No) {
        FUZZ_CHECK(a.fails == Fails::Input && a.message.starts_with("Pin "), Describe(a));
        return;
    }
    FUZZ_CHECK(r.Raster == kRasterFirst || r.Raster == kRasterSecond, d.PinSymbols);
    for (const auto* list : {&r.TxFrequenciesHz, &r.RxFrequenciesHz, &r.FrequenciesHz}) {
        FUZZ_CHECK(std::adjacent_find(list->begin(), list->end(), std::greater_equal<>()) ==
                       list->end(),
                   "frequencies not strictly ascending");
        FUZZ_CHECK(list->empty() || (list->front() >= 0 && list->back() <= kDecodeHighestHz),
                   "a frequency beyond 0 to 500 MHz");
    }
    // Every channel found, calculated again, gives the code words it was found for.
    const auto forward = [&](std::int64_t hz) {
        const TypedFields f = typedFields(d.Modus, hz);
        FUZZ_CHECK(f.Problem == TypeProblem::None, std::to_string(hz));
        return ComputeMatrix(channelInput(d.Modus, r.Raster, d.ZF, d.Relais, f, ","));
    };
    for (const std::int64_t hz : r.TxFrequenciesHz)
        FUZZ_CHECK(forward(hz).TxCode == r.TxCode, std::to_string(hz) + " Hz");
    for (const std::int64_t hz : r.RxFrequenciesHz)
        FUZZ_CHECK(forward(hz).RxCode == r.RxCode, std::to_string(hz) + " Hz");
    for (const std::int64_t hz : r.FrequenciesHz) {
        FUZZ_CHECK(std::binary_search(r.TxFrequenciesHz.begin(), r.TxFrequenciesHz.end(), hz) &&
                       std::binary_search(r.RxFrequenciesHz.begin(), r.RxFrequenciesHz.end(), hz),
                   std::to_string(hz) + " Hz");
        FUZZ_CHECK(forward(hz).PinSymbols == d.PinSymbols, std::to_string(hz) + " Hz");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    switch (in.take<std::uint8_t>() % 6) {
    case 0:
        FuzzComputeMatrix(in);
        break;
    case 1:
        FuzzIntToBin(in);
        break;
    case 2:
        FuzzFormatFixed2(in);
        break;
    case 3:
        FuzzCodeWord(in);
        break;
    case 4:
        FuzzTypedFields(in);
        break;
    default:
        FuzzDecodePins(in);
        break;
    }
    return 0;
}
