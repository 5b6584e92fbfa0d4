// Each fact of the radios is written in several forms (Hz, a modulus, a factor, captions and
// option names); the forms must say the same, or the wiring sheet, the command line or reading
// a socket back would disagree with the calculation.

#include "matrix/radio.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// "12,5" -> 12500 Hz; "0,6" in MHz -> 600000 Hz.
std::int64_t HzOfGermanText(std::string_view text, double unitHz) {
    // The copy gives std::stod the terminated string it needs and leaves the radio tables' text
    // untouched while the comma is replaced.
    std::string number(text);
    for (char& c : number)
        if (c == ',')
            c = '.';
    // Rounding to whole Hz absorbs the binary error of decimals such as 0.6, so the results can be
    // compared exactly. Text that does not start with a number makes stod throw, which fails the
    // test.
    return std::llround(std::stod(number) * unitHz);
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ')
            out += c;
    return out;
}

struct RasterCase {
    const char* name;
    std::int32_t Modus, Raster;
    // The expected spacing, written out here independently of the tables; every other form is
    // converted to Hz and held against it.
    std::int64_t stepHz;
};

void PrintTo(const RasterCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterFacts : public testing::TestWithParam<RasterCase> {};

TEST_P(RasterFacts, EveryFormNamesTheSameSpacing) {
    const RasterCase& c = GetParam();
    const radio::Mode& mode = radio::mode(c.Modus);
    const radio::Raster* raster = radio::raster(c.Modus, c.Raster);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->stepHz, c.stepHz);
    // Widened to 64 bits before multiplying, so the product cannot overflow a 32-bit type.
    EXPECT_EQ(static_cast<std::int64_t>(raster->subMhzModulus) * mode.subMhzUnitHz, c.stepHz);
    EXPECT_EQ(HzOfGermanText(raster->khz, 1000), c.stepHz);
    EXPECT_EQ(HzOfGermanText(raster->optionName, 1000), c.stepHz);
    // Option names are written with a point, not a comma; HzOfGermanText leaves a point as it is,
    // so the check above reads both.
    EXPECT_EQ(std::string(raster->optionName).find(','), std::string::npos);
    EXPECT_EQ(WithoutBlanks(raster->caption), std::string(raster->khz) + "kHz");

    // One hundredth of the scaled value is one step of 10 kHz before scaling.
    double tenKhzInHundredths = 1;
    // Converts 10 kHz into hundredths of the scaled value. Dividing by 1.25 gives 0.8 hundredths,
    // so hundredthHz must be 12500 (12500 · 0.8 = 10000); multiplying by 1.6 requires 6250.
    switch (raster->scaling) {
    case radio::Scaling::Divide:
        tenKhzInHundredths = 1 / extended::toDouble(raster->factor);
        break;
    case radio::Scaling::Multiply:
        tenKhzInHundredths = extended::toDouble(raster->factor);
        break;
    case radio::Scaling::None:
        break;
    }
    // The factor passes through a double and perhaps a reciprocal, so the product may miss 10000
    // by a rounding error.
    EXPECT_NEAR(static_cast<double>(raster->hundredthHz) * tenKhzInHundredths, 10'000, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(AllRasters, RasterFacts,
                         testing::Values(RasterCase{"mode 0, 12.5 kHz", 0, 0, 12'500},
                                         RasterCase{"mode 0, 20 kHz", 0, 1, 20'000},
                                         RasterCase{"KF81, 5 kHz", 1, 0, 5'000},
                                         RasterCase{"KF83, 6.25 kHz", 2, 1, 6'250},
                                         RasterCase{"negative mode, 12.5 kHz", -3, 0, 12'500}),
                         [](const auto& info) {
                             // GoogleTest names may not contain blanks or punctuation, so "KF83,
                             // 6.25 kHz" becomes "KF83__6_25_kHz". Names that differ only in such
                             // characters would collide.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Probes the indices just outside 0 and 1; callers get a null pointer there and must check it
// before use.
TEST(RasterFacts, OnlyTheTwoItemsNameARaster) {
    for (const std::int32_t modus : {0, 1, 2}) {
        EXPECT_EQ(radio::raster(modus, -1), nullptr) << modus;
        EXPECT_EQ(radio::raster(modus, 2), nullptr) << modus;
    }
}

TEST(ShiftFacts, EveryFormNamesTheSameShift) {
    EXPECT_EQ(radio::shift(0), nullptr);
    EXPECT_EQ(radio::shift(5), nullptr);
    EXPECT_EQ(radio::shift(-1), nullptr);
    for (std::int32_t relais = 1; relais <= 4; ++relais) {
        const radio::Shift* shift = radio::shift(relais);
        ASSERT_NE(shift, nullptr) << relais;
        EXPECT_EQ(std::llround(extended::toDouble(shift->mhz) * 1e6), shift->hz) << relais;
        const std::string text(shift->mhzText);
        const std::string minus = "−"; // the minus sign, not a hyphen
        ASSERT_EQ(text.rfind(minus, 0), 0u) << text;
        ASSERT_EQ(text.substr(text.size() - 4), " MHz") << text;
        // Sizes are in bytes, and the minus sign takes three in UTF-8: "−0,6 MHz" has 10 bytes, so
        // 10 - 3 - 4 = 3 leaves "0,6". The sign is dropped because hz holds the shift's magnitude.
        EXPECT_EQ(HzOfGermanText(text.substr(minus.size(), text.size() - minus.size() - 4), 1e6),
                  shift->hz)
            << text;
        EXPECT_EQ(HzOfGermanText(shift->optionNames[0], 1e6), shift->hz) << relais;
    }
}

TEST(ZfFacts, EveryFormNamesTheSameZf) {
    EXPECT_EQ(radio::zf(0).hz, 21'400'000);
    // Unlike raster() and shift(), zf() returns no null for an index outside the list: 2 and -1
    // give the same 10.7 MHz as 1.
    for (const std::int32_t index : {1, 2, -1})
        EXPECT_EQ(radio::zf(index).hz, 10'700'000) << index;
    for (const radio::Zf& zf : radio::kZfs) {
        EXPECT_EQ(std::llround(zf.mhz * 1e6), zf.hz);
        EXPECT_EQ(HzOfGermanText(zf.mhzText, 1e6), zf.hz) << zf.mhzText;
        EXPECT_EQ(HzOfGermanText(zf.optionName, 1e6), zf.hz) << zf.optionName;
    }
}

} // namespace
