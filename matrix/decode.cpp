// Reading a wired socket back: the sixteen pin symbols give the two code words and the raster,
// and every channel whose calculation yields those code words is found by inverting the
// scaling and confirming each candidate with ComputeMatrix itself.

#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "matrix/strictfloat.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::int64_t kHzPerMhz = 1'000'000;
constexpr int kMaxHundredths = 99;
// The separator of the candidates calculated again; any separator gives the same code words.
constexpr const char* kCandidateSeparator = ",";

using radio::isMode0;
using radio::kFirstHundredthsPosition;
using radio::kHundredthsBits;
using radio::kWholeBits;

[[noreturn]] void PinError(int Position, const std::string& Text) {
    throw EInputError("Pin " + std::to_string(PinOfPosition(Position)) + ": " + Text);
}

// One hundredth of the scaled value, as a frequency step in Hz.
std::int64_t HundredthHz(std::int32_t Modus, std::int32_t Raster) {
    return radio::mode(Modus).rasters[Raster == 0 ? 0 : 1].hundredthHz;
}

std::int64_t ShiftHz(std::int32_t Relais) {
    const radio::Shift* shift = radio::shift(Relais);
    return shift == nullptr ? 0 : shift->hz;
}

std::int64_t ZfHz(std::int32_t ZF) {
    return radio::zf(ZF).hz;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::int32_t BitsValue(const std::string& Code, int First, int Count) {
    std::int32_t value = 0;
    for (int i = First; i < First + Count; ++i)
        value = value * 2 + (Code[static_cast<std::size_t>(i)] == '1' ? 1 : 0);
    return value;
}

// The symbols as code words: a "0" in the transmit word where the pin goes to pin 3 or pin 1,
// a "0" in the receive word where it goes to pin 2 or pin 1; the flag position carries "x".
void ReadSymbols(const DecodeInput& Input, DecodeResult& Result) {
    const std::string& symbols = Input.PinSymbols;
    const int flag = radio::mode(Input.Modus).flagPosition;
    for (std::size_t i = 0; i < symbols.size() && i < static_cast<std::size_t>(kCodePins); ++i) {
        const char c = symbols[i];
        if (c == 'x' || c == '1' || c == '2' || c == '3')
            continue;
        const bool printable = c > ' ' && c < 0x7F;
        PinError(static_cast<int>(i), (printable ? std::string("'") + c + "'" : "das Zeichen") +
                                          " ist kein Symbol; erlaubt sind x, 1, 2 und 3.");
    }
    if (symbols.size() < static_cast<std::size_t>(kCodePins))
        PinError(static_cast<int>(symbols.size()),
                 "fehlt; es braucht 16 Symbole für die Pins 28 bis 13, gegeben sind " +
                     std::to_string(symbols.size()) + ".");
    if (symbols.size() > static_cast<std::size_t>(kCodePins))
        PinError(kCodePins - 1, "der letzte Kodierpin, doch danach folgen noch Zeichen.");

    const char flagSymbol = symbols[static_cast<std::size_t>(flag)];
    if (flagSymbol != 'x' && flagSymbol != '1')
        PinError(flag, std::string("am Rasterflag steht nur x oder 1, nicht ") + flagSymbol + ".");
    // Mode 0: "1" on pin 28 is 12.5 kHz (index 0); modes 1 and 2: "1" on pin 20 is 6.25 kHz.
    Result.Raster = (flagSymbol == '1') == isMode0(Input.Modus) ? 0 : 1;

    Result.TxCode.assign(kCodePins, 'x');
    Result.RxCode.assign(kCodePins, 'x');
    for (int k = 0; k < kCodePins; ++k) {
        if (k == flag)
            continue;
        const char s = symbols[static_cast<std::size_t>(k)];
        Result.TxCode[static_cast<std::size_t>(k)] = s == '3' || s == '1' ? '0' : '1';
        Result.RxCode[static_cast<std::size_t>(k)] = s == '2' || s == '1' ? '0' : '1';
    }
    const int wholeFirst = radio::mode(Input.Modus).firstWholePosition;
    Result.TxWholeBits = BitsValue(Result.TxCode, wholeFirst, kWholeBits);
    Result.RxWholeBits = BitsValue(Result.RxCode, wholeFirst, kWholeBits);
    Result.TxHundredths = BitsValue(Result.TxCode, kFirstHundredthsPosition, kHundredthsBits);
    Result.RxHundredths = BitsValue(Result.RxCode, kFirstHundredthsPosition, kHundredthsBits);
    const auto checkHundredths = [](std::int32_t Hundredths, const char* Side) {
        if (Hundredths > kMaxHundredths)
            PinError(kFirstHundredthsPosition,
                     std::string("der ") + Side + " hat an den Pins 19 bis 13 die Hundertstel " +
                         std::to_string(Hundredths) + ", mehr als 99 gibt es nicht.");
    };
    checkHundredths(Result.TxHundredths, "Sendecode");
    checkHundredths(Result.RxHundredths, "Empfangscode");
}

// The channels whose scaled value, written with two decimals, shows WholeBits in the low
// 8 bits of its whole part and Hundredths behind the separator. The value is a whole number t
// of hundredths with frequency t * step + offset; "-w,hh" stands for -(100 w + hh).
std::vector<std::int64_t> Channels(const DecodeInput& Input, std::int32_t Raster,
                                   std::int32_t WholeBits, std::int32_t Hundredths,
                                   std::int64_t OffsetHz, bool Transmit, const std::string& Code) {
    const std::int64_t step = HundredthHz(Input.Modus, Raster);
    const std::int64_t tMin = -FloorDiv(OffsetHz, step);
    const std::int64_t tMax = FloorDiv(kDecodeHighestHz - OffsetHz, step);
    std::vector<std::int64_t> hundredthCounts;
    const auto consider = [&](std::int64_t t) {
        if (t >= tMin && t <= tMax)
            hundredthCounts.push_back(t);
    };
    const std::int64_t wMin = FloorDiv(tMin, 100) - 1;
    const std::int64_t wMax = FloorDiv(tMax, 100) + 1;
    const std::int64_t firstW = wMin + (((WholeBits - wMin) % 256) + 256) % 256;
    for (std::int64_t w = firstW; w <= wMax; w += 256) {
        if (w > 0) {
            consider(100 * w + Hundredths);
        } else if (w < 0) {
            consider(100 * w - Hundredths);
        } else {
            consider(Hundredths);
            if (Hundredths != 0)
                consider(-Hundredths); // "-0,hh": the whole part reads as 0
        }
    }

    std::vector<std::int64_t> channels;
    for (const std::int64_t t : hundredthCounts) {
        const std::int64_t hz = t * step + OffsetHz;
        const TypedFields fields = typedFields(Input.Modus, hz);
        if (fields.Problem != TypeProblem::None)
            continue;
        const TMatrixResult result = ComputeMatrix(
            channelInput(Input.Modus, Raster, Input.ZF, Input.Relais, fields, kCandidateSeparator));
        if (!result.RasterError && (Transmit ? result.TxCode : result.RxCode) == Code)
            channels.push_back(hz);
    }
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    return channels;
}

} // namespace

TMatrixInput channelInput(std::int32_t Modus, std::int32_t Raster, std::int32_t ZF,
                          std::int32_t Relais, const TypedFields& Fields,
                          const std::string& DecimalSeparator) {
    TMatrixInput input;
    input.Modus = Modus;
    input.Raster = Raster;
    input.ZF = ZF;
    input.Relais = Relais;
    input.MhzText = Fields.MhzText;
    input.KhzValue = Fields.Khz;
    input.HzValue = Fields.Hz;
    input.DecimalSeparator = DecimalSeparator;
    return input;
}

TypedFields typedFields(std::int32_t Modus, std::int64_t FrequencyHz) {
    TypedFields fields;
    fields.MhzText = std::to_string(FrequencyHz / kHzPerMhz);
    const std::int64_t subMhz = FrequencyHz % kHzPerMhz;
    fields.Khz = static_cast<std::int32_t>(subMhz / 1000);
    const auto belowKhz = static_cast<std::int32_t>(subMhz % 1000);
    if (isMode0(Modus)) {
        fields.Hz = belowKhz / 100;
        if (belowKhz % 100 != 0)
            fields.Problem = TypeProblem::Below100Hz;
        else if (fields.Hz > radio::kMode0.hzMax)
            fields.Problem = TypeProblem::Mode0Above500;
        return fields;
    }
    if (belowKhz % 100 == 0) {
        fields.Hz = belowKhz / 100;
        return fields;
    }
    fields.Hz = belowKhz / 10;
    if (belowKhz % 10 != 0)
        fields.Problem = TypeProblem::SingleHz;
    else if (fields.Hz < 10)
        fields.Problem = TypeProblem::TensBelow100;
    else if (fields.Hz > radio::kModeKf.hzMax)
        fields.Problem = TypeProblem::KfAbove750;
    return fields;
}

DecodeResult decodePins(const DecodeInput& Input) {
    DecodeResult result;
    ReadSymbols(Input, result);
    const std::int64_t rxOffset = isMode0(Input.Modus) ? ZfHz(Input.ZF) : -ZfHz(Input.ZF);
    result.TxFrequenciesHz = Channels(Input, result.Raster, result.TxWholeBits, result.TxHundredths,
                                      ShiftHz(Input.Relais), true, result.TxCode);
    result.RxFrequenciesHz = Channels(Input, result.Raster, result.RxWholeBits, result.RxHundredths,
                                      rxOffset, false, result.RxCode);
    std::set_intersection(result.TxFrequenciesHz.begin(), result.TxFrequenciesHz.end(),
                          result.RxFrequenciesHz.begin(), result.RxFrequenciesHz.end(),
                          std::back_inserter(result.FrequenciesHz));
    return result;
}
