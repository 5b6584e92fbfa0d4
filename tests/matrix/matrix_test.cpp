/*
 * Checks the calculation from typed channel to diode wiring, first stage by stage and then as a
 * whole. ComposeSubMhz turns the kHz and Hz fields into a value, a width and digits; value and
 * width go to the raster check, and the digits are joined to the MHz text to give the frequency.
 * From that come the transmit and receive values, their code words and finally one symbol and
 * colour per pin. Most stages have a table of rows whose PrintTo shows the row's fields when a
 * test fails. The last test switches the locale of the whole process and sets it back to "C" at
 * its end.
 */
#include "matrix/matrix.h"
#include "tests/pincolour.h"
#include "tests/printrow.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

// The radio's settings inside a row (found by GoogleTest beside TMatrixInput).
void PrintTo(const TMatrixInput& in, std::ostream* os) {
    PrintRow(os, "TMatrixInput")("Modus", in.Modus)("Raster", in.Raster)("ZF", in.ZF)(
        "Relais", in.Relais)("MhzText", in.MhzText)("KhzValue", in.KhzValue)("HzValue", in.HzValue)(
        "DecimalSeparator", in.DecimalSeparator);
}

namespace {

// Builds an input in one expression for the tables. The first four arguments are all plain ints,
// so a swapped ZF and Relais would compile unnoticed; the order is that of the parameters here.
TMatrixInput Input(int Modus, int Raster, int ZF, int Relais, std::string Mhz, double Khz,
                   double Hz, std::string Separator = ",") {
    TMatrixInput in;
    in.Modus = Modus;
    in.Raster = Raster;
    in.ZF = ZF;
    in.Relais = Relais;
    in.MhzText = std::move(Mhz);
    in.KhzValue = Khz;
    in.HzValue = Hz;
    in.DecimalSeparator = std::move(Separator);
    return in;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so the readable row
// names are converted: "mode 1, 6k25, 6.25" becomes "mode_1__6k25__6_25". Within one table, two
// names must not differ in punctuation alone, because the results would be duplicates.
std::string SafeName(std::string name) {
    for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative for bytes above 127, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// ---- sub-MHz digits -------------------------------------------------------------------------

struct SubMhzCase {
    std::string name;
    int modus;
    double khz;
    double hz;
    // The unit depends on the width: 100 Hz with four digits, 10 Hz with five. The number 50 is
    // therefore 5 kHz at width 4 but 0.5 kHz at width 5.
    int value;
    int width;
    std::string digits;
};

void PrintTo(const SubMhzCase& c, std::ostream* os) {
    PrintRow(os, c.name)("modus", c.modus)("khz", c.khz)("hz", c.hz)("value", c.value)(
        "width", c.width)("digits", c.digits);
}

class ComposeSubMhzTest : public testing::TestWithParam<SubMhzCase> {};

TEST_P(ComposeSubMhzTest, DigitsBehindTheSeparator) {
    const auto& c = GetParam();
    const TSubMhz sub = ComposeSubMhz(c.modus, c.khz, c.hz);
    EXPECT_EQ(sub.Value, c.value);
    EXPECT_EQ(sub.Width, c.width);
    EXPECT_EQ(sub.Digits, c.digits);
}

// The Hz field holds the digits after the kHz, so 612 and 5 mean 612.5 kHz. Four digits give kHz *
// 10 + Hz, as in 612 * 10 + 5 = 6125; five give kHz * 100 + Hz, as in 6 * 100 + 25 = 625. Five
// digits need mode 1 or 2 and an Hz entry above 9, compared before rounding: 9.2 selects the wider
// form and then counts as 9. Width is a minimum, so 10000 keeps its five digits, and padding goes
// in front of the sign, giving "00-5".
INSTANTIATE_TEST_SUITE_P(
    Table, ComposeSubMhzTest,
    testing::Values(SubMhzCase{"mode 0, 612, 5", 0, 612, 5, 6125, 4, "6125"},
                    SubMhzCase{"mode 0, 0, 0", 0, 0, 0, 0, 4, "0000"},
                    SubMhzCase{"mode 1, 6, 25", 1, 6, 25, 625, 5, "00625"},
                    SubMhzCase{"mode 1, 12, 5", 1, 12, 5, 125, 4, "0125"},
                    SubMhzCase{"mode 2, 15, 0", 2, 15, 0, 150, 4, "0150"},
                    SubMhzCase{"mode 2, 0, 50", 2, 0, 50, 50, 5, "00050"},
                    SubMhzCase{"mode 1, Hz 9 is four digits", 1, 3, 9, 39, 4, "0039"},
                    SubMhzCase{"mode 1, Hz 10 is five digits", 1, 3, 10, 310, 5, "00310"},
                    SubMhzCase{"mode 1, Hz 9.2 is five digits", 1, 3, 9.2, 309, 5, "00309"},
                    SubMhzCase{"mode 0, Hz 25 stays four digits", 0, 6, 25, 85, 4, "0085"},
                    SubMhzCase{"mode -3 counts as mode 0", -3, 6, 25, 85, 4, "0085"},
                    SubMhzCase{"kHz 1000 is never cut", 0, 1000, 0, 10000, 4, "10000"},
                    SubMhzCase{"half to even down", 0, 612.5, 2.5, 6122, 4, "6122"},
                    SubMhzCase{"half to even up", 0, 613.5, 3.5, 6144, 4, "6144"},
                    SubMhzCase{"negative keeps its sign", 0, 0, -5, -5, 4, "00-5"}),
    [](const auto& info) { return SafeName(info.param.name); });

// The limit applies to the combined value and not just to each field: 3e8 kHz fits a double
// easily, but with five digits it becomes 3e8 * 100 + 10 and leaves the 32-bit range.
TEST(ComposeSubMhz, RejectsWhatNo32BitValueHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ComposeSubMhz(0, nan, 0), EInputError);
    EXPECT_THROW(ComposeSubMhz(0, 0, -inf), EInputError);
    EXPECT_THROW(ComposeSubMhz(1, 3e8, 10), EInputError);
    EXPECT_THROW(ComposeSubMhz(0, 1e300, 0), EInputError);
    // 214748364 kHz and 7 Hz still fit 32 bits, one more does not.
    EXPECT_EQ(ComposeSubMhz(0, 214748364, 7).Value, 2147483647);
    EXPECT_THROW(ComposeSubMhz(0, 214748364, 8), EInputError);
    // The lower end is one further from zero than the upper: -214748364 * 10 - 8 is exactly -2^31.
    // It is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(ComposeSubMhz(0, -214748364, -8).Value, -2147483647 - 1);
    // The same call already had to throw above; this block reads the message, which must name the
    // kHz field and the rejected value.
    try {
        ComposeSubMhz(0, nan, 0);
    } catch (const EInputError& e) {
        EXPECT_STREQ(e.what(), "'nan' ist kein gültiger kHz-Wert");
    }
}

// ---- raster check ---------------------------------------------------------------------------

struct RasterCase {
    std::string name;
    int modus;
    int raster;
    double khz;
    double hz;
    bool ok;
};

void PrintTo(const RasterCase& c, std::ostream* os) {
    PrintRow(os, c.name)("modus", c.modus)("raster", c.raster)("khz", c.khz)("hz", c.hz)("ok",
                                                                                         c.ok);
}

class RasterOkTest : public testing::TestWithParam<RasterCase> {};

// Value and width are taken from the same ComposeSubMhz result, since the raster check cannot tell
// the unit of the value without its width.
TEST_P(RasterOkTest, ChannelOnTheRaster) {
    const auto& c = GetParam();
    const TSubMhz sub = ComposeSubMhz(c.modus, c.khz, c.hz);
    EXPECT_EQ(RasterOk(c.modus, c.raster, sub.Value, sub.Width), c.ok);
}

INSTANTIATE_TEST_SUITE_P(Table, RasterOkTest,
                         testing::Values(RasterCase{"mode 0, 12k5, 612.5", 0, 0, 612, 5, true},
                                         RasterCase{"mode 0, 12k5, 612.0", 0, 0, 612, 0, false},
                                         RasterCase{"mode 0, 20k, 625", 0, 1, 625, 0, false},
                                         RasterCase{"mode 0, 20k, 620", 0, 1, 620, 0, true},
                                         RasterCase{"mode 1, 6k25, 6.25", 1, 1, 6, 25, true},
                                         RasterCase{"mode 2, 6k25, 11.25", 2, 1, 11, 25, false},
                                         RasterCase{"mode 1, 6k25, 12.5", 1, 1, 12, 5, true},
                                         RasterCase{"mode 2, 6k25, 25", 2, 1, 25, 0, true},
                                         RasterCase{"mode 1, 5k, 15", 1, 0, 15, 0, true},
                                         RasterCase{"mode 2, 5k, 0.5", 2, 0, 0, 50, false},
                                         RasterCase{"mode 1, 5k, 12.5", 1, 0, 12, 5, false},
                                         RasterCase{"mode 0, raster 2", 0, 2, 0, 0, false},
                                         RasterCase{"mode 1, raster -1", 1, -1, 0, 0, false},
                                         RasterCase{"mode 1, 5k, negative", 1, 0, -15, 0, true},
                                         RasterCase{"mode 1, 5k, largest value", 1, 0, 214748364, 7,
                                                    false}),
                         [](const auto& info) { return SafeName(info.param.name); });

// ---- the frequency text ---------------------------------------------------------------------

TEST(ComposeFrequency, JoinsAndReadsWithTheSeparator) {
    // The numbers are compared with EXPECT_EQ, so the reading must yield exactly the double the
    // compiler makes of the same decimal, not merely a close one.
    const TFrequency f = ComposeFrequency("145", ",", "6125");
    EXPECT_EQ(f.Text, "145,6125");
    EXPECT_EQ(f.Mhz, 145.6125);
    EXPECT_EQ(ComposeFrequency("145", ".", "6125").Mhz, 145.6125);
    // Arabic decimal separator U+066B, two bytes in UTF-8.
    EXPECT_EQ(ComposeFrequency("145", "\xD9\xAB", "6125").Mhz, 145.6125);
    // The sign belongs to the whole joined text: -3 with 5000 is -3.5, not -3 plus a half.
    EXPECT_EQ(ComposeFrequency("-3", ",", "5000").Mhz, -3.5);
    EXPECT_EQ(ComposeFrequency("+3", ",", "5000").Mhz, 3.5);
}

struct ConversionCase {
    std::string name;
    std::string mhz;
    std::string separator;
    std::string message;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    PrintRow(os, c.name)("mhz", c.mhz)("separator", c.separator)("message", c.message);
}

class ConversionErrorTest : public testing::TestWithParam<ConversionCase> {};

// The message must quote the text after joining, so a bad MHz entry appears together with the
// separator and the digits 6125.
TEST_P(ConversionErrorTest, NamesTheWholeText) {
    const auto& c = GetParam();
    try {
        ComposeFrequency(c.mhz, c.separator, "6125");
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Only one optional sign, ASCII digits and the chosen separator are readable here. A point is an
// ordinary wrong character when the separator is a comma, and blanks and exponents are refused
// although strtod would accept them. The 400 nines are well formed but exceed the largest double,
// about 1.8e308, and must fail instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, ConversionErrorTest,
    testing::Values(
        ConversionCase{"second separator", "14,5", ",",
                       "'14,5,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"point under comma", "14.5", ",",
                       "'14.5,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"letters", "abc", ",", "'abc,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"blank", " 145", ",", "' 145,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"exponent", "1e2", ".", "'1e2.6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"other script", "١٤٥", ",", "'١٤٥,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"two signs", "+-1", ",", "'+-1,6125' ist kein gültiger Gleitkommawert"},
        ConversionCase{"beyond a double", std::string(400, '9'), ",",
                       "'" + std::string(400, '9') + ",6125' ist kein gültiger Gleitkommawert"}),
    [](const auto& info) { return SafeName(info.param.name); });

// A separator has to be one well-formed UTF-8 character that is neither a digit nor a sign,
// otherwise the joined text would be ambiguous. The byte rows are a lead byte without its
// continuation, an overlong form of the comma and an encoded surrogate.
TEST(ComposeFrequency, RejectsSeparatorsThatCannotBeRead) {
    for (const std::string sep : {"", "5", "+", "-", ",,", "\xD9", "\xC0\xAC", "\xED\xA0\x80"}) {
        EXPECT_THROW(ComposeFrequency("145", sep, "6125"), EInputError) << "separator " << sep;
    }
}

// ---- code words -----------------------------------------------------------------------------

TEST(IntToBin, LowBitsMostSignificantFirst) {
    EXPECT_EQ(IntToBin(5, 3), "101");
    EXPECT_EQ(IntToBin(7, 0), "");
    EXPECT_EQ(IntToBin(7, -4), "");
    // Negative numbers use two's complement: -11 + 256 is 245, or 11110101. Larger ones lose their
    // high bits: 340 - 256 is 84, or 01010100.
    EXPECT_EQ(IntToBin(-11, 8), "11110101");
    EXPECT_EQ(IntToBin(340, 8), "01010100");
    EXPECT_EQ(IntToBin(99, 7), "1100011");
    // Beyond 32 bits the sign is repeated, so -1 gives ones and 1 gives leading zeros. A plain
    // shift of a 32-bit value by that many places would be undefined.
    EXPECT_EQ(IntToBin(-1, 34), std::string(34, '1'));
    EXPECT_EQ(IntToBin(1, 34), std::string(33, '0') + "1");
}

struct FormatCase {
    std::string name;
    double value;
    std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    PrintRow(os, c.name)("value", c.value)("text", c.text);
}

class FormatFixed2Test : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed2Test, TwoDecimals) {
    EXPECT_EQ(FormatFixed2(GetParam().value, ","), GetParam().text);
}

// An exact tie moves away from zero: 0.125 is representable and gives 0,13, where rounding to even
// would give 0,12. A result that rounds to zero loses its sign, so -0.001 becomes 0,00. Large
// values are written out without an exponent, and NaN and infinity become words without a
// separator.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixed2Test,
    testing::Values(FormatCase{"116.49", 116.49, "116,49"},
                    FormatCase{"minus 11.4", -11.4, "-11,40"}, FormatCase{"zero", 0.0, "0,00"},
                    FormatCase{"minus zero", -0.0, "0,00"},
                    FormatCase{"tiny negative has no sign", -0.001, "0,00"},
                    FormatCase{"half away from zero", 0.125, "0,13"},
                    FormatCase{"negative half away from zero", -0.125, "-0,13"},
                    FormatCase{"carry into the whole part", 9.995000000000001, "10,00"},
                    // 1000.00499999999999545...: 18 digits give 1000.005, which rounds up.
                    FormatCase{"eighteen digits first", 1000.005, "1000,01"},
                    FormatCase{"below a thousandth", 0.0004, "0,00"},
                    FormatCase{"large", 1e20, "100000000000000000000,00"},
                    FormatCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
                    FormatCase{"infinity", -std::numeric_limits<double>::infinity(), "-INF"}),
    [](const auto& info) { return SafeName(info.param.name); });

// 8e19 formats without trouble, but its whole part is too large to be read back as an integer. The
// message quotes that part alone, without separator and hundredths.
TEST(CodeWord, IntegerErrorNamesThePart) {
    try {
        CodeWord(8e19, ",");
        FAIL() << "no integer error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'80000000000000000000' ist kein gültiger Integerwert");
    }
    EXPECT_THROW(CodeWord(std::numeric_limits<double>::infinity(), ","), EConvertError);
    // Between -1 and 0 the whole part "-0" reads as 0.
    EXPECT_EQ(CodeWord(-0.5, ","), "00000000"
                                   "0110010");
}

struct CodeCase {
    std::string name;
    TMatrixInput input;
    std::string txText;
    // Sixteen characters: eight bits of the whole part, seven of the hundredths and an x where the
    // raster flag sits. The x comes first in mode 0 and between the two groups in modes 1 and 2.
    std::string txCode;
    std::string rxText;
    std::string rxCode;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    PrintRow(os, c.name)("input", c.input)("txText", c.txText)("txCode", c.txCode)(
        "rxText", c.rxText)("rxCode", c.rxCode);
}

class CodeWordTest : public testing::TestWithParam<CodeCase> {};

// Transmit and receive values are checked as text first, then the code words from ComputeMatrix,
// so a failure shows whether the arithmetic or the encoding is off.
TEST_P(CodeWordTest, TransmitAndReceive) {
    const auto& c = GetParam();
    const TSubMhz sub = ComposeSubMhz(c.input.Modus, c.input.KhzValue, c.input.HzValue);
    const double f = ComposeFrequency(c.input.MhzText, ",", sub.Digits).Mhz;
    EXPECT_EQ(FormatFixed2(TxValue(c.input, f), ","), c.txText);
    EXPECT_EQ(FormatFixed2(RxValue(c.input, f), ","), c.rxText);
    const TMatrixResult r = ComputeMatrix(c.input);
    EXPECT_EQ(r.TxCode, c.txCode);
    EXPECT_EQ(r.RxCode, c.rxCode);
    // The code words do not depend on the separator.
    for (const std::string sep : {".", "\xD9\xAB", "|"}) {
        TMatrixInput other = c.input;
        other.DecimalSeparator = sep;
        EXPECT_EQ(ComputeMatrix(other).TxCode, c.txCode) << sep;
        EXPECT_EQ(ComputeMatrix(other).RxCode, c.rxCode) << sep;
    }
}

// At 12.5 kHz the value is MHz * 0.8, so one channel step is 0.01: 145.6125 gives 116.49, and
// receive gives (145.6125 - 21.4) * 0.8 = 99.37. The shift comes off before scaling: (433.5 - 7.6)
// * 0.8 is 340.72, and 340 keeps only its low eight bits, 84. At 20 kHz the factor is 1. Modes 1
// and 2 add the ZF on receive: (29.00625 + 10.7) * 1.6 is 63.53 at 6.25 kHz, and (84.015 + 21.4) *
// 2 is 210.83 at 5 kHz.
INSTANTIATE_TEST_SUITE_P(
    Table, CodeWordTest,
    testing::Values(CodeCase{"mode 0, 12k5, 145.6125", Input(0, 0, 0, 0, "145", 612, 5), "116,49",
                             "x011101000110001", "99,37", "x011000110100101"},
                    CodeCase{"mode 0, 20k, 145.62", Input(0, 1, 0, 0, "145", 620, 0), "145,62",
                             "x100100010111110", "124,22", "x011111000010110"},
                    CodeCase{"mode 0, 12k5, 433.5, -7.6", Input(0, 0, 0, 4, "433", 500, 0),
                             "340,72", "x010101001001000", "329,68", "x010010011000100"},
                    CodeCase{"mode 0, 20k, 10.0", Input(0, 1, 0, 0, "10", 0, 0), "10,00",
                             "x000010100000000", "-11,40", "x111101010101000"},
                    CodeCase{"mode 1, 6k25, ZF 10.7, 29.00625", Input(1, 1, 1, 0, "29", 6, 25),
                             "46,41", "00101110x0101001", "63,53", "00111111x0110101"},
                    CodeCase{"mode 2, 5k, -9.8, 84.015", Input(2, 0, 0, 3, "84", 15, 0), "148,43",
                             "10010100x0101011", "210,83", "11010010x1010011"}),
    [](const auto& info) { return SafeName(info.param.name); });

// The shift may move only the transmit value. Mode 0 and mode 2 are both tried because one
// subtracts the ZF on receive and the other adds it.
TEST(CodeWord, ReceiveIgnoresTheRepeaterShift) {
    for (int relais = 0; relais <= 4; ++relais) {
        EXPECT_EQ(ComputeMatrix(Input(0, 0, 0, relais, "433", 500, 0)).RxCode, "x010010011000100");
        EXPECT_EQ(ComputeMatrix(Input(2, 0, 0, relais, "84", 15, 0)).RxCode, "11010010x1010011");
    }
}

// ---- pins and the result text ---------------------------------------------------------------

struct MatrixCase {
    std::string name;
    TMatrixInput input;
    std::string text;
    std::string symbols;
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    PrintRow(os, c.name)("input", c.input)("text", c.text)("symbols", c.symbols);
}

class ComputeMatrixTest : public testing::TestWithParam<MatrixCase> {};

TEST_P(ComputeMatrixTest, ResultTextSymbolsAndColours) {
    const auto& c = GetParam();
    const TMatrixResult r = ComputeMatrix(c.input);
    EXPECT_FALSE(r.RasterError);
    EXPECT_EQ(r.ResultText, c.text);
    EXPECT_EQ(r.PinSymbols, c.symbols);
    // The colours are derived from the expected symbols, not from the returned ones, so a wrong
    // symbol cannot hide a wrong colour.
    for (int k = 0; k < kCodePins; ++k) {
        EXPECT_EQ(r.PinColors[k], ExpectedPinColour(c.symbols[k])) << "position " << k;
    }
}

// Each symbol combines the transmit and receive bits at its position: 0 and 0 give 1, 1 and 0 give
// 2, 0 and 1 give 3, 1 and 1 give x. In example 1 the bits at index 4 are 1 and 0, hence the first
// 2. The flag position follows the raster instead. Relay index 7 has no shift behind it, so its
// codes equal those of the start values, yet the relay line still appears because the index is not
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputeMatrixTest,
    testing::Values(
        MatrixCase{"example 1", Input(0, 0, 0, 0, "145", 612, 5),
                   "TX\tx011101000110001\r\nRX\tx011000110100101\r\nErg\t11xx212331x2131x",
                   "11xx212331x2131x"},
        MatrixCase{"example 1 on 20 kHz", Input(0, 1, 0, 0, "145", 620, 0),
                   "TX\tx100100010111110\r\nRX\tx011111000010110\r\nErg\tx233x331212x2xx1",
                   "x233x331212x2xx1"},
        MatrixCase{"example 2", Input(1, 1, 1, 0, "29", 6, 25),
                   "TX\t00101110x0101001\r\nRX\t00111111x0110101\r\nErg\t11x3xxx311x3231x",
                   "11x3xxx311x3231x"},
        MatrixCase{"example 3 with relay", Input(2, 0, 0, 3, "84", 15, 0),
                   "TX\t10010100x0101011\r\nRX\t11010010x1010011\r\nErg\tx31x1231x32321xx"
                   "\r\n RELAISBETRIEB !!",
                   "x31x1231x32321xx"},
        MatrixCase{"window start values", TMatrixInput{},
                   "TX\tx100100000000000\r\nRX\tx011110100111100\r\nErg\tx233x31311333311",
                   "x233x31311333311"},
        MatrixCase{"relay index beyond the list adds the line only", Input(0, 1, 0, 7, "144", 0, 0),
                   "TX\tx100100000000000\r\nRX\tx011110100111100\r\nErg\tx233x31311333311"
                   "\r\n RELAISBETRIEB !!",
                   "x233x31311333311"}),
    [](const auto& info) { return SafeName(info.param.name); });

TEST(ComputeMatrix, RasterErrorIsAResultWithoutWiring) {
    // An MHz text that is no number goes unnoticed: the raster is checked first.
    const TMatrixResult r = ComputeMatrix(Input(0, 1, 0, 3, "14,5", 625, 0));
    EXPECT_TRUE(r.RasterError);
    EXPECT_EQ(
        r.ResultText,
        "Rasterfehler, bitte das Raster korrekt einstellen oder eine andere Frequenz wählen.");
    // The codes and symbols stay empty and each pin stays white, so nothing in the result can be
    // taken for a wiring.
    EXPECT_TRUE(r.TxCode.empty());
    EXPECT_TRUE(r.RxCode.empty());
    EXPECT_TRUE(r.PinSymbols.empty());
    for (TColor c : r.PinColors) {
        EXPECT_EQ(c, clWhite);
    }
}

// The channel as the calculation composed it from the fields: MHz text, separator and the digits
// below, and the value it read from them.
TEST(ComputeMatrix, CarriesTheComposedFrequency) {
    struct Case {
        TMatrixInput input;
        std::string text;
        double mhz;
    };
    // The text keeps the MHz entry and the separator as typed: "0145" does not lose its zero and
    // "#" stays in place, while the number is read correctly all the same.
    const Case cases[] = {
        {Input(0, 0, 0, 0, "145", 612, 5), "145,6125", 145.6125},
        {Input(0, 1, 0, 0, "0145", 620, 0), "0145,6200", 145.62},
        {Input(1, 1, 1, 0, "29", 6, 25, "."), "29.00625", 29.00625},
        {Input(2, 0, 0, 3, "84", 15, 0, "#"), "84#0150", 84.015},
    };
    for (const Case& c : cases) {
        const TMatrixResult r = ComputeMatrix(c.input);
        EXPECT_EQ(r.Frequency.Text, c.text);
        EXPECT_DOUBLE_EQ(r.Frequency.Mhz, c.mhz) << c.text;
    }
    // 625 kHz is off the 20 kHz raster, and that check comes before the joining, so text and
    // number remain at their empty defaults.
    const TMatrixResult error = ComputeMatrix(Input(0, 1, 0, 0, "145", 625, 0));
    ASSERT_TRUE(error.RasterError);
    EXPECT_EQ(error.Frequency.Text, "");
    EXPECT_EQ(error.Frequency.Mhz, 0);
}

TEST(ComputeMatrix, ConversionErrorsLeaveWithoutResult) {
    try {
        ComputeMatrix(Input(0, 0, 0, 0, "14,5", 612, 5));
        FAIL() << "no conversion error";
    } catch (const MatrixError& e) {
        EXPECT_STREQ(e.what(), "'14,5,6125' ist kein gültiger Gleitkommawert");
    }
    // A frequency beyond 32-bit code values fails in the code word, not silently.
    EXPECT_THROW(ComputeMatrix(Input(0, 0, 0, 0, "100000000000000000000", 612, 5)), EConvertError);
    // 300 nines still fit a double, unlike the 400 in the conversion table, so the text is read
    // successfully and the failure has to come from the integer conversion in the code word.
    EXPECT_THROW(ComputeMatrix(Input(1, 0, 0, 0, std::string(300, '9'), 15, 0)), EConvertError);
    EXPECT_THROW(ComputeMatrix(Input(0, 0, 0, 0, "145", 612, 5, "7")), EInputError);
    // The kHz value is refused while the digits are composed, before raster or MHz text are looked
    // at.
    EXPECT_THROW(ComputeMatrix(Input(0, 0, 0, 0, "145", std::nan(""), 5)), EInputError);
}

TEST(AssignPins, RasterFlagOverridesItsPosition) {
    const std::string zeros(16, '0');
    // With both words zero each ordinary pin gives 1, which makes the flag stand out. In mode 0 it
    // is index 0, and raster 1 leaves it open; in modes 1 and 2 it is index 8 with the opposite
    // sense, where raster 0 leaves it open.
    EXPECT_EQ(AssignPins(0, 0, zeros, zeros).Symbols, std::string(16, '1'));
    EXPECT_EQ(AssignPins(0, 1, zeros, zeros).Symbols, "x" + std::string(15, '1'));
    EXPECT_EQ(AssignPins(1, 0, zeros, zeros).Symbols, "11111111x1111111");
    EXPECT_EQ(AssignPins(2, 1, zeros, zeros).Symbols, std::string(16, '1'));
    // Short code words (never made by the calculation) leave the missing pins open.
    EXPECT_EQ(AssignPins(1, 0, "0", "").Symbols, "3xxxxxxxxxxxxxxx");
}

// Runs under LOCPATH with a generated de_DE.UTF-8, whose decimal separator is ",".
TEST(CLocale, CalculationIgnoresTheProcessLocale) {
    const char* name = std::getenv("DIODENMATRIX_TEST_LOCALE");
    if (name == nullptr) {
        GTEST_SKIP() << "run through CTest, which provides the German locale";
    }
    // These two are ASSERTs because the rest proves nothing without the comma locale: under "C"
    // the calculation would pass even if it used locale-dependent conversions.
    ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << name;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // One input uses the locale's own separator and the other does not, and both must give the
    // wiring of example 1.
    const TMatrixResult point = ComputeMatrix(Input(0, 0, 0, 0, "145", 612, 5, "."));
    const TMatrixResult comma = ComputeMatrix(Input(0, 0, 0, 0, "145", 612, 5, ","));
    EXPECT_EQ(point.PinSymbols, "11xx212331x2131x");
    EXPECT_EQ(comma.PinSymbols, "11xx212331x2131x");
    EXPECT_EQ(FormatFixed2(-11.4, "."), "-11.40");
    EXPECT_THROW(ComposeFrequency("14.5", ".", "6125"), EConvertError);
    // setlocale affects the whole process, so the default is restored for tests that run after
    // this one.
    std::setlocale(LC_ALL, "C");
}

} // namespace
