// Reading a socket back must agree exactly with the calculation: every on-raster channel of
// the 2 m and 70 cm bands decodes to itself, and the channel lists are exactly those that an
// exhaustive forward calculation over 0 to 500 MHz finds.

#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One radio configuration of the round trip, held as the raw indices the calculation takes. The
// name becomes the test's suffix, so it may contain only letters, digits and underscores.
struct RadioSetup {
    const char* name;
    std::int32_t Modus, Raster, ZF, Relais;
};

void PrintTo(const RadioSetup& r, std::ostream* os) {
    PrintRow(os, r.name)("Modus", r.Modus)("Raster", r.Raster)("ZF", r.ZF)("Relais", r.Relais);
}

// Channel spacing in Hz. The same Raster index means different spacings: 1 is 20 kHz when Modus is
// below 1, but 6.25 kHz in the other modes.
std::int64_t RasterStepHz(const RadioSetup& setup) {
    if (setup.Modus < 1)
        return setup.Raster == 0 ? 12'500 : 20'000;
    return setup.Raster == 0 ? 5'000 : 6'250;
}

// Splits the channel into the typed fields, packs them into an input with a comma separator and
// calculates. A refused split is recorded as a failure but does not stop the call, because EXPECT
// does not return.
TMatrixResult Forward(const RadioSetup& setup, std::int64_t hz) {
    const TypedFields fields = typedFields(setup.Modus, hz);
    EXPECT_EQ(fields.Problem, TypeProblem::None) << hz;
    return ComputeMatrix(
        channelInput(setup.Modus, setup.Raster, setup.ZF, setup.Relais, fields, ","));
}

// A channel typed into the fields reaches the calculation with the separator given.
TEST(ChannelInput, TakesTheSeparator) {
    const TypedFields fields = typedFields(2, 84'015'000);
    EXPECT_EQ(ComputeMatrix(channelInput(2, 0, 0, 3, fields, ".")).Frequency.Text, "84.0150");
    EXPECT_EQ(ComputeMatrix(channelInput(2, 0, 0, 3, fields, ",")).Frequency.Text, "84,0150");
}

class RoundTrip : public testing::TestWithParam<RadioSetup> {};

TEST_P(RoundTrip, EveryBandChannelDecodesToItselfAndTheListsAreComplete) {
    const RadioSetup& setup = GetParam();
    const std::int64_t step = RasterStepHz(setup);

    // The on-raster channels of the 2 m and 70 cm bands with their sockets.
    std::vector<std::pair<std::int64_t, TMatrixResult>> band;
    // Both ends of each band are included. 144 and 430 MHz are whole multiples of all four steps,
    // so counting up from them meets the same channels as the scan from 0 below.
    for (const auto& [from, to] : {std::pair<std::int64_t, std::int64_t>{144'000'000, 146'000'000},
                                   {430'000'000, 440'000'000}})
        for (std::int64_t hz = from; hz <= to; hz += step)
            band.emplace_back(hz, Forward(setup, hz));
    ASSERT_FALSE(band.empty());

    // Every channel from 0 to 500 MHz that gives one of their code words, by brute force.
    std::unordered_map<std::string, std::vector<std::int64_t>> byTx;
    std::unordered_map<std::string, std::vector<std::int64_t>> byRx;
    for (const auto& [hz, result] : band) {
        // Indexing creates an empty list for the code word, and channels with the same code share
        // it. The scan then collects for these codes alone.
        byTx[result.TxCode];
        byRx[result.RxCode];
    }
    // The scan has to ascend: its lists are compared element by element with the decoder's, so the
    // order counts as well as the content.
    for (std::int64_t hz = 0; hz <= kDecodeHighestHz; hz += step) {
        const TMatrixResult result = Forward(setup, hz);
        // A raster error carries empty code words, so a scan that left the raster would quietly
        // miss channels; this stops it at once.
        ASSERT_FALSE(result.RasterError) << hz;
        if (const auto tx = byTx.find(result.TxCode); tx != byTx.end())
            tx->second.push_back(hz);
        if (const auto rx = byRx.find(result.RxCode); rx != byRx.end())
            rx->second.push_back(hz);
    }

    for (const auto& [hz, result] : band) {
        // The input carries no raster, which the decoder has to read from the flag position in the
        // symbols. Mode, ZF and shift must be supplied.
        DecodeInput input;
        input.Modus = setup.Modus;
        input.ZF = setup.ZF;
        input.Relais = setup.Relais;
        input.PinSymbols = result.PinSymbols;
        const DecodeResult decoded = decodePins(input);
        ASSERT_EQ(decoded.Raster, setup.Raster) << hz;
        ASSERT_EQ(decoded.TxCode, result.TxCode) << hz;
        ASSERT_EQ(decoded.RxCode, result.RxCode) << hz;
        ASSERT_EQ(decoded.TxFrequenciesHz, byTx[result.TxCode]) << hz;
        ASSERT_EQ(decoded.RxFrequenciesHz, byRx[result.RxCode]) << hz;
        ASSERT_TRUE(
            std::binary_search(decoded.FrequenciesHz.begin(), decoded.FrequenciesHz.end(), hz))
            << hz;
    }
}

// Rows give Modus, Raster, ZF and Relais in that order. Together they cover both rasters of each
// mode and the shift indices 0 to 4.
INSTANTIATE_TEST_SUITE_P(Decode, RoundTrip,
                         testing::Values(RadioSetup{"mode0_12k5", 0, 0, 0, 0},
                                         RadioSetup{"mode0_12k5_minus_0_6", 0, 0, 0, 1},
                                         RadioSetup{"mode0_20k", 0, 1, 0, 0},
                                         RadioSetup{"mode0_20k_zf10_7_minus_7_6", 0, 1, 1, 4},
                                         RadioSetup{"kf81_5k_zf10_7", 1, 0, 1, 0},
                                         RadioSetup{"kf81_5k_zf10_7_minus_0_6", 1, 0, 1, 1},
                                         RadioSetup{"kf81_6k25_zf10_7", 1, 1, 1, 0},
                                         RadioSetup{"kf81_6k25_zf10_7_minus_7_6", 1, 1, 1, 4},
                                         RadioSetup{"kf83_5k", 2, 0, 0, 0},
                                         RadioSetup{"kf83_5k_minus_4_6", 2, 0, 0, 2},
                                         RadioSetup{"kf83_6k25", 2, 1, 0, 0},
                                         RadioSetup{"kf83_6k25_minus_9_8", 2, 1, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, Example1ListsTheChannelAndItsTwinWhoseWholePartOverflows) {
    DecodeInput input;
    input.PinSymbols = "11xx212331x2131x";
    const DecodeResult decoded = decodePins(input);
    EXPECT_EQ(decoded.Raster, 0);
    EXPECT_EQ(decoded.TxCode, "x011101000110001");
    EXPECT_EQ(decoded.RxCode, "x011000110100101");
    EXPECT_EQ(decoded.TxWholeBits, 116);
    EXPECT_EQ(decoded.TxHundredths, 49);
    // 116.49 and 372.49 share their low 8 bits: 145.6125 and 465.6125 MHz.
    const std::vector<std::int64_t> both{145'612'500, 465'612'500};
    // The twin agrees on receive too: (465.6125 - 21.4) * 0.8 is 355.37, and 355 less 256 is 99,
    // the whole part of the channel's own 99.37.
    EXPECT_EQ(decoded.FrequenciesHz, both);
}

TEST(Decode, NegativeReceiveValueBelowTheIntermediateFrequency) {
    // 10 MHz less the 21.4 MHz ZF gives the receive value -11.40 on the 20 kHz raster.
    DecodeInput input;
    // Symbol 3 is transmit 0 with receive 1, 2 is the reverse and 1 is 0 in both. The eight
    // symbols after the flag give transmit 00001010, which is 10, and receive 11110101, which is
    // -11 in two's complement; the last seven give receive 0101000, which is 40.
    input.PinSymbols = "x333323231313111";
    const DecodeResult decoded = decodePins(input);
    EXPECT_EQ(decoded.Raster, 1);
    EXPECT_TRUE(std::binary_search(decoded.RxFrequenciesHz.begin(), decoded.RxFrequenciesHz.end(),
                                   10'000'000));
    EXPECT_TRUE(
        std::binary_search(decoded.FrequenciesHz.begin(), decoded.FrequenciesHz.end(), 10'000'000));
}

TEST(Decode, TransmitValueBetweenMinusOneAndZeroSharesItsCodeWithThePositiveOne) {
    // 0.3 MHz less the 0.6 MHz shift is -0.30, written "-0,30": its whole part reads as 0, so
    // the socket is the one of +0.30, that is 0.9 MHz.
    const RadioSetup setup{"mode0_20k_minus_0_6", 0, 1, 0, 1};
    const TMatrixResult low = Forward(setup, 300'000);
    // -0.30 and 0.90 - 0.60 = +0.30 both give eight zero bits followed by 0011110, which is 30.
    ASSERT_EQ(low.TxCode, Forward(setup, 900'000).TxCode);
    DecodeInput input;
    input.Relais = 1;
    input.PinSymbols = low.PinSymbols;
    const DecodeResult decoded = decodePins(input);
    // Both channels are looked up in the transmit list because their receive values differ: 0.3 -
    // 21.4 is -21.10, while 0.9 - 21.4 is -20.50.
    EXPECT_TRUE(std::binary_search(decoded.TxFrequenciesHz.begin(), decoded.TxFrequenciesHz.end(),
                                   300'000));
    EXPECT_TRUE(std::binary_search(decoded.TxFrequenciesHz.begin(), decoded.TxFrequenciesHz.end(),
                                   900'000));
}

struct ImpossibleRow {
    const char* name;
    std::int32_t Modus;
    // A std::string rather than a char pointer, so that a row can hold a zero byte in the middle.
    std::string symbols;
    std::string message; // the start of the message: the pin that is wrong
};

void PrintTo(const ImpossibleRow& r, std::ostream* os) {
    PrintRow(os, r.name)("Modus", r.Modus)("symbols", r.symbols)("message", r.message);
}

class Impossible : public testing::TestWithParam<ImpossibleRow> {};

TEST_P(Impossible, IsAnInputErrorNamingThePin) {
    DecodeInput input;
    input.Modus = GetParam().Modus;
    input.PinSymbols = GetParam().symbols;
    try {
        decodePins(input);
        FAIL() << "accepted " << GetParam().symbols;
    } catch (const EInputError& error) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // that leaves the rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().message, 0), 0u) << error.what();
    }
}

// Index i is pin 28 - i, so the 'a' at index 3 is reported as pin 25. Hundredths must stay below
// 100: 3311311 reads as receive 1100100, exactly 100. The umlaut and zero-byte literals are split
// because their escapes would otherwise take in the digits that follow, and the explicit length 16
// keeps the text from ending at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Decode, Impossible,
    testing::Values(
        ImpossibleRow{"too_short", 0, "11xx212331x2131", "Pin 13: fehlt"},
        ImpossibleRow{"empty", 0, "", "Pin 28: fehlt"},
        ImpossibleRow{"too_long", 0, "11xx212331x2131xx", "Pin 13: der letzte Kodierpin"},
        ImpossibleRow{"wrong_letter", 0, "11xa212331x2131x", "Pin 25: 'a' ist kein Symbol"},
        ImpossibleRow{"upper_case_x", 0, "11XX212331x2131x", "Pin 26: 'X' ist kein Symbol"},
        ImpossibleRow{"digit_zero", 1, "11x3xxx311x3230x", "Pin 14: '0' ist kein Symbol"},
        ImpossibleRow{"umlaut", 0,
                      "11x\xC3\xA4"
                      "212331x2131",
                      "Pin 25: das Zeichen"},
        ImpossibleRow{"nul_byte", 0,
                      std::string("11xx2\0"
                                  "2331x2131x",
                                  16),
                      "Pin 23: das Zeichen"},
        ImpossibleRow{"diode_on_the_mode0_raster_flag", 0, "21xx212331x2131x",
                      "Pin 28: am Rasterflag"},
        ImpossibleRow{"diode_on_the_kf_raster_flag", 1, "11x3xxx331x3231x",
                      "Pin 20: am Rasterflag"},
        ImpossibleRow{"transmit_hundredths_127", 0, "11xx21233xxxxxxx",
                      "Pin 19: der Sendecode hat an den Pins 19 bis 13 die Hundertstel 127"},
        ImpossibleRow{"receive_hundredths_127", 2, "11x3xxx3x3333333",
                      "Pin 19: der Empfangscode hat an den Pins 19 bis 13 die Hundertstel 127"},
        ImpossibleRow{"receive_hundredths_100", 2, "11x3xxx3x3311311",
                      "Pin 19: der Empfangscode hat an den Pins 19 bis 13 die Hundertstel 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, FlagPositionOfTheOtherModeIsAnOrdinaryPin) {
    // A diode on pin 28 is fine for a KF81: its raster flag is pin 20.
    DecodeInput input;
    input.Modus = 1;
    input.ZF = 1;
    input.PinSymbols = "21x3xxx311x3231x";
    EXPECT_NO_THROW(decodePins(input));
    // Nothing but the mode changes: index 0 is now the raster flag, and a 2 there is refused.
    input.Modus = 0;
    EXPECT_THROW(decodePins(input), EInputError);
}

} // namespace
