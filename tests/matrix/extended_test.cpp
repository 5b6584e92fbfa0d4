// The arithmetic of the code words with a 64-bit significand per step, in integers: its
// constants, single steps whose results follow from the exact value rounded twice (to 64 bits,
// then to a double), the whole calculation for inputs where a plain double would differ, and,
// where the x87 unit is at hand, the same steps against it.

#include "matrix/extended.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

std::string Hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

// Each constant is Numerator / 5 (1.25 and 2: Numerator · 2^0 / 4 and 2); the significand
// must be the nearest to Numerator · 2^Shift / Denominator, i.e. within half a unit.
struct ConstantCase {
    const char* name;
    extended::Number number;
    std::uint64_t numerator;
    std::uint64_t denominator;
    double asDouble; // the nearest double, as the compiler reads the decimal
};

void PrintTo(const ConstantCase& c, std::ostream* os) {
    *os << c.name;
}

class Constants : public testing::TestWithParam<ConstantCase> {};

// |Significand · Denominator − Numerator · 2^-Exponent| · 2 ≤ Denominator, in 128 bits made of
// 32-bit pieces, so that the check does not lean on the arithmetic it checks.
TEST_P(Constants, AreTheNearest64BitSignificand) {
    const ConstantCase& c = GetParam();
    const std::uint64_t s = c.number.Significand;
    ASSERT_NE(s >> 63, 0u) << "not normalised";
    ASSERT_LE(c.denominator, 8u);
    // s · d as four 32-bit digits (d is small).
    const std::uint64_t low = (s & 0xFFFFFFFF) * c.denominator;
    const std::uint64_t high = (s >> 32) * c.denominator + (low >> 32);
    const std::uint64_t productLow = (high << 32) | (low & 0xFFFFFFFF);
    const std::uint64_t productHigh = high >> 32;
    // n · 2^k with k = −Exponent, between 64 and 66 bits wide here.
    const int k = -c.number.Exponent;
    ASSERT_GE(k, 60);
    ASSERT_LE(k, 64);
    const std::uint64_t targetHigh = k == 64 ? c.numerator : c.numerator >> (64 - k);
    const std::uint64_t targetLow = k == 64 ? 0 : c.numerator << k;
    // The difference fits in 64 bits when the significand is anywhere near.
    ASSERT_LE(productHigh > targetHigh ? productHigh - targetHigh : targetHigh - productHigh, 1u);
    const std::uint64_t difference = productLow - targetLow; // modulo 2^64, signed in effect
    const auto signedDifference = static_cast<std::int64_t>(difference);
    EXPECT_LE(2 * std::abs(signedDifference), static_cast<std::int64_t>(c.denominator))
        << "off by " << signedDifference << "/" << c.denominator << " of a unit";
    EXPECT_EQ(extended::toDouble(c.number), c.asDouble);
}

INSTANTIATE_TEST_SUITE_P(
    CodeWordConstants, Constants,
    testing::Values(ConstantCase{"shift_0_6", radio::shift(1)->mhz, 3, 5, 0.6},
                    ConstantCase{"shift_4_6", radio::shift(2)->mhz, 23, 5, 4.6},
                    ConstantCase{"shift_9_8", radio::shift(3)->mhz, 49, 5, 9.8},
                    ConstantCase{"shift_7_6", radio::shift(4)->mhz, 38, 5, 7.6},
                    ConstantCase{"factor_1_6", radio::raster(1, 1)->factor, 8, 5, 1.6},
                    ConstantCase{"divisor_1_25", radio::raster(0, 0)->factor, 5, 4, 1.25},
                    ConstantCase{"factor_2", radio::raster(1, 0)->factor, 2, 1, 2.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Constants, ZeroPointSixAsTheX87HoldsIt) {
    EXPECT_EQ(radio::shift(1)->mhz.Significand, 0x999999999999999Au);
    EXPECT_EQ(radio::shift(1)->mhz.Exponent, -64);
}

enum class Op { Add, Subtract, Multiply, Divide };

double Apply(Op op, double v, extended::Number c) {
    switch (op) {
    case Op::Add:
        return extended::add(v, c);
    case Op::Subtract:
        return extended::subtract(v, c);
    case Op::Multiply:
        return extended::multiply(v, c);
    case Op::Divide:
        return extended::divide(v, c);
    }
    return 0;
}

const extended::Number kZf21_4 = extended::ofDouble(21.4);
const extended::Number kZf10_7 = extended::ofDouble(10.7);
const extended::Number k0_6 = radio::kShift0_6;
const extended::Number k4_6 = radio::kShift4_6;
const extended::Number k9_8 = radio::kShift9_8;
const extended::Number k7_6 = radio::kShift7_6;
const extended::Number k1_6 = radio::kOnePointSix;
const extended::Number k1_25 = radio::kOnePointTwoFive;
const extended::Number k2 = radio::kTwo;

struct StepCase {
    const char* name;
    Op op;
    double value;
    extended::Number constant;
    double expected; // the exact result rounded to 64 bits, then to a double
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name << ": " << Hex(c.value) << " -> " << Hex(c.expected);
}

class Steps : public testing::TestWithParam<StepCase> {};

TEST_P(Steps, RoundTwiceFromTheExactValue) {
    const StepCase& c = GetParam();
    const double got = Apply(c.op, c.value, c.constant);
    EXPECT_TRUE(SameBits(got, c.expected)) << Hex(got) << " instead of " << Hex(c.expected);
}

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A plain double gets every row marked "plain" wrong; rounding straight to a double (once) the
// rows marked "once"; cutting instead of rounding to 64 bits "cut", a tie at 64 bits rounded
// away from zero "away".
INSTANTIATE_TEST_SUITE_P(
    SingleSteps, Steps,
    testing::Values(
        // Ordinary channels.
        StepCase{"channel_145_6125_by_1_25", Op::Divide, 145.6125, k1_25, 0x1.d1f5c28f5c290p+6},
        StepCase{"channel_433_5_less_7_6", Op::Subtract, 433.5, k7_6, 0x1.a9e6666666666p+8},
        StepCase{"channel_29_00625_times_1_6", Op::Multiply, 29.00625, k1_6, 0x1.7347ae147ae15p+5},
        // The constants' last 11 bits carry the result across a double's rounding (plain).
        StepCase{"plain_less_0_6", Op::Subtract, 0x1.ccccccccccccdp-2, k0_6, -0x1.3333333333333p-3},
        StepCase{"plain_less_4_6", Op::Subtract, 0x1.b6147ae147ae1p+4, k4_6, 0x1.6c7ae147ae147p+4},
        StepCase{"plain_less_9_8", Op::Subtract, 0x1.8a3d70a3d70a4p+2, k9_8, -0x1.d1eb851eb851ep+1},
        StepCase{"plain_less_7_6", Op::Subtract, -0x1.2f5c28f5c28f6p+3, k7_6,
                 -0x1.1147ae147ae15p+4},
        StepCase{"plain_plus_4_6", Op::Add, -0x1.5d70a3d70a3d7p+4, k4_6, -0x1.13d70a3d70a3dp+4},
        StepCase{"plain_times_1_6", Op::Multiply, -0x1.4f51eb851eb85p+6, k1_6,
                 -0x1.0c4189374bc6ap+7},
        // 21.4 plus a value far below it: the 64 bits end on a double's half-way point.
        StepCase{"once_plain_tie_after_64_bits", Op::Add, 0x1.0000080000000p-49, kZf21_4,
                 0x1.5666666666666p+4},
        StepCase{"cut_above_half_after_64_bits", Op::Add, 0x1.003fffc000000p-49, kZf21_4,
                 0x1.5666666666667p+4},
        StepCase{"once_plain_away_tie_at_64_bits", Op::Add, 0x1.0020000000000p-49, kZf21_4,
                 0x1.5666666666666p+4},
        // Cancellation: what a double of 0.6 lacks of the 64-bit 0.6 (plain: 0).
        StepCase{"plain_cancel_0_6", Op::Subtract, 0.6, k0_6, -0x1.9ap-56},
        StepCase{"plain_cancel_4_6", Op::Subtract, 4.6, k4_6, -0x1.998p-52},
        StepCase{"cancel_to_plus_zero", Op::Add, -21.4, kZf21_4, 0.0},
        StepCase{"one_less_0_6", Op::Subtract, 1.0, k0_6, 0x1.999999999999ap-2},
        StepCase{"zero_less_0_6", Op::Subtract, 0.0, k0_6, -0.6},
        StepCase{"minus_zero_plus_10_7", Op::Add, -0.0, kZf10_7, 10.7},
        StepCase{"minus_zero_times_1_6", Op::Multiply, -0.0, k1_6, -0.0},
        StepCase{"minus_zero_by_1_25", Op::Divide, -0.0, k1_25, -0.0},
        // Operands too far apart to meet.
        StepCase{"huge_less_0_6", Op::Subtract, 0x1p+1000, k0_6, 0x1p+1000},
        StepCase{"tiny_less_0_6", Op::Subtract, 0x1p-1074, k0_6, -0.6},
        StepCase{"tiny_plus_9_8", Op::Add, 0x1p-1060, k9_8, 9.8},
        // Subnormal results: the second rounding keeps fewer bits.
        StepCase{"subnormal_by_1_25", Op::Divide, 0x1p-1070, k1_25, 0x0.000000000000dp-1022},
        StepCase{"subnormal_12_by_1_25", Op::Divide, 0x0.000000000000cp-1022, k1_25,
                 0x0.000000000000ap-1022},
        StepCase{"least_by_1_25", Op::Divide, 0x0.0000000000001p-1022, k1_25,
                 0x0.0000000000001p-1022},
        StepCase{"least_times_1_6", Op::Multiply, 0x0.0000000000001p-1022, k1_6,
                 0x0.0000000000002p-1022},
        StepCase{"subnormal_times_1_6", Op::Multiply, 0x0.0000000005400p-1022, k1_6,
                 0x0.0000000008666p-1022},
        StepCase{"subnormal_times_2", Op::Multiply, 0x0.8000000000001p-1022, k2,
                 0x1.0000000000002p-1022},
        // Overflow.
        StepCase{"largest_times_2", Op::Multiply, kMax, k2, kInf},
        StepCase{"largest_times_1_6", Op::Multiply, -kMax, k1_6, -kInf},
        StepCase{"plain_below_overflow_times_1_6", Op::Multiply, 0x1.3ffffffffffffp+1023, k1_6,
                 0x1.ffffffffffffep+1023},
        StepCase{"overflow_times_1_6", Op::Multiply, 0x1.4p+1023, k1_6, kInf},
        StepCase{"largest_by_1_25", Op::Divide, -kMax, k1_25, -0x1.9999999999999p+1023},
        // What IEEE arithmetic gives for infinities and NaN.
        StepCase{"infinity_less_0_6", Op::Subtract, kInf, k0_6, kInf},
        StepCase{"minus_infinity_by_1_25", Op::Divide, -kInf, k1_25, -kInf},
        StepCase{"nan_times_1_6", Op::Multiply, kNaN, k1_6, kNaN},
        StepCase{"nan_plus_21_4", Op::Add, kNaN, kZf21_4, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole calculations on the sets' own channels where a plain double gives other bits (the
// 64-bit 1.6 and shifts differ from their doubles in the last bits), and the one known input
// whose wiring differs, MHz text "-0" with "16250" behind the separator: -0.1625 less the
// 64-bit 7.6 is -7.7625000000000000055 exactly, which rounds to 64 bits and then to the double
// -0x1.f0ccccccccccdp+2 above -7.7625 in magnitude; doubled, -15.525000000000000355, which
// "%0.2f" writes -15,53 (hundredths 53 = 0110101, pin 13 high). A plain double's 7.6 lies 0.4
// units of its last place below 7.6 (the 64-bit one 0.2 units of its own), the difference
// ends at -0x1.f0cccccccccccp+2, doubled -15.524999999999998579, -15,52: hundredths 52 put a
// 0 on pin 13 and a diode there.
struct WholeCase {
    const char* name;
    TMatrixInput input;
    double frequency;
    double tx;
    double rx;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.name;
}

TMatrixInput Input(std::int32_t Modus, std::int32_t Raster, std::int32_t ZF, std::int32_t Relais) {
    TMatrixInput input;
    input.Modus = Modus;
    input.Raster = Raster;
    input.ZF = ZF;
    input.Relais = Relais;
    return input;
}

class WholeCalculation : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeCalculation, GivesTheSpecifiedBits) {
    const WholeCase& c = GetParam();
    const double tx = TxValue(c.input, c.frequency);
    const double rx = RxValue(c.input, c.frequency);
    EXPECT_TRUE(SameBits(tx, c.tx)) << "TX " << Hex(tx) << " instead of " << Hex(c.tx);
    EXPECT_TRUE(SameBits(rx, c.rx)) << "RX " << Hex(rx) << " instead of " << Hex(c.rx);
}

INSTANTIATE_TEST_SUITE_P(
    PlainDoubleDiffers, WholeCalculation,
    testing::Values(WholeCase{"KF81_6_25_kHz_less_0_6_357_3875", Input(1, 1, 0, 1), 357.3875,
                              0x1.1d6e147ae147ap+9, 0x1.2f07ae147ae14p+9},
                    WholeCase{"KF83_6_25_kHz_zf_10_7_less_9_8_454_55", Input(2, 1, 1, 3), 454.55,
                              0x1.63ccccccccccdp+9, 0x1.7433333333333p+9},
                    WholeCase{"KF81_6_25_kHz_zf_10_7_less_4_6_43_225", Input(1, 1, 1, 2), 43.225,
                              0x1.ee66666666666p+5, 0x1.591eb851eb852p+6},
                    WholeCase{"KF83_6_25_kHz_less_7_6_415_30625", Input(2, 1, 0, 4), 415.30625,
                              0x1.462a3d70a3d70p+9, 0x1.5d5d70a3d70a3p+9},
                    WholeCase{"KF83_5_kHz_less_7_6_minus_0_1625", Input(2, 0, 0, 4), -0.1625,
                              -0x1.f0ccccccccccdp+3, 0x1.53cccccccccccp+5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeCalculation, PinThirteenStaysOpenForMinusZeroMhz) {
    TMatrixInput input = Input(2, 0, 0, 4);
    input.MhzText = "-0";
    input.KhzValue = 1626.9530504680506; // 1627 kHz
    input.HzValue = -19.83457099758903;  // -20: "16250" below the separator
    const TMatrixResult r = ComputeMatrix(input);
    ASSERT_FALSE(r.RasterError);
    EXPECT_EQ(r.Frequency.Text, "-0,16250");
    EXPECT_EQ(r.TxCode, "11110001x0110101"); // -15,53
    EXPECT_EQ(r.RxCode, "00101010x0101111"); // 42,47
    EXPECT_EQ(r.PinSymbols, "22x23132x1x23x3x");
}

// Where long double is the x87's 80-bit format and the unit computes with all 64 bits, each
// step must give what the unit gives: random doubles of every binade (subnormals, the largest,
// infinities, NaN), values near the channels and near the constants (cancellation), against
// the code words' constants and random 64-bit ones.
bool X87ExtendedAtHand() {
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
    volatile long double one = 1;
    volatile long double tiny = LDBL_EPSILON;
    return one + tiny != one; // not under a 53-bit precision control
#else
    return false;
#endif
}

#if LDBL_MANT_DIG == 64
long double X87(Op op, double v, extended::Number c) {
    const long double constant = std::ldexp(static_cast<long double>(c.Significand), c.Exponent);
    const long double x = v;
    switch (op) {
    case Op::Add:
        return x + constant;
    case Op::Subtract:
        return x - constant;
    case Op::Multiply:
        return x * constant;
    case Op::Divide:
        return x / constant;
    }
    return 0;
}
#endif

TEST(AgainstX87, EveryStepGivesTheUnitsBits) {
    if (!X87ExtendedAtHand())
        GTEST_SKIP() << "no x87 extended precision here";
#if LDBL_MANT_DIG == 64
    std::mt19937_64 random(20240611);
    const extended::Number constants[] = {k0_6,    k4_6, k9_8,  k7_6, kZf21_4,
                                          kZf10_7, k1_6, k1_25, k2};
    auto someDouble = [&]() -> double {
        switch (random() % 4) {
        case 0:
            return std::bit_cast<double>(random()); // every binade, NaN, infinities
        case 1:
            return std::round(std::uniform_real_distribution<double>(-600, 600)(random) * 1e5) /
                   1e5;
        case 2: { // near a constant
            const extended::Number& c = constants[random() % std::size(constants)];
            const double near = extended::toDouble(c);
            const auto offset = static_cast<std::int64_t>(random() % 4097) - 2048;
            return std::bit_cast<double>(std::bit_cast<std::uint64_t>(near) + offset);
        }
        default:
            return std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                              static_cast<int>(random() % 2200) - 1100);
        }
    };
    auto someConstant = [&]() -> extended::Number {
        if (random() % 2 == 0)
            return constants[random() % std::size(constants)];
        return {random() | (std::uint64_t{1} << 63), static_cast<int>(random() % 160) - 80};
    };
    int failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 10; ++i) {
        const auto op = static_cast<Op>(random() % 4);
        const double v = someDouble();
        const extended::Number c = someConstant();
        const double want = static_cast<double>(X87(op, v, c));
        const double got = Apply(op, v, c);
        if (!SameBits(got, want)) {
            ++failures;
            ADD_FAILURE() << "op " << static_cast<int>(op) << " on " << Hex(v) << " and "
                          << std::hex << c.Significand << std::dec << "·2^" << c.Exponent << ": "
                          << Hex(got) << " instead of " << Hex(want);
        }
    }
#endif
}

} // namespace
