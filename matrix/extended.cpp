#include "matrix/extended.h"

#include "matrix/strictfloat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace extended {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "the code words need IEEE doubles");

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kLow32 = 0xFFFF'FFFF;
constexpr int kDoubleBits = 53;
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleBias = 1023;
constexpr int kDoubleMinExponent = -1022; // of the leading bit of the smallest normal double
constexpr std::uint64_t kInfinityBits = 0x7FF0'0000'0000'0000;

// A double's bits and back (the browser edition's C++ library has no std::bit_cast).
std::uint64_t bitsOf(double Value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &Value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t Bits) {
    double value = 0;
    std::memcpy(&value, &Bits, sizeof value);
    return value;
}

// A signed number with a 64-bit significand; Significand 0 is zero.
struct Signed {
    bool Negative = false;
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

// 128 bits as two halves.
struct Wide {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

Wide multiply64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a1 = a >> 32, a0 = a & kLow32;
    const std::uint64_t b1 = b >> 32, b0 = b & kLow32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column: never more than 3 · (2^32 − 1), so it fits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// (High · 2^64 + Low) / Divisor with High < Divisor and the divisor's top bit set, by two
// steps of long division in 32-bit digits, each digit estimated from the divisor's upper half
// and corrected (Knuth's algorithm D, as Hacker's Delight writes it for 128 by 64 bits).
std::uint64_t divide128(Wide Dividend, std::uint64_t Divisor, std::uint64_t& Remainder) {
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    const std::uint64_t v1 = Divisor >> 32, v0 = Divisor & kLow32;
    const std::uint64_t u1 = Dividend.Low >> 32, u0 = Dividend.Low & kLow32;

    std::uint64_t q1 = Dividend.High / v1;
    std::uint64_t rest = Dividend.High - q1 * v1;
    while (q1 >= kDigit || q1 * v0 > (rest << 32) + u1) {
        --q1;
        rest += v1;
        if (rest >= kDigit)
            break;
    }
    const std::uint64_t partial = (Dividend.High << 32) + u1 - q1 * Divisor; // < Divisor

    std::uint64_t q0 = partial / v1;
    rest = partial - q0 * v1;
    while (q0 >= kDigit || q0 * v0 > (rest << 32) + u0) {
        --q0;
        rest += v1;
        if (rest >= kDigit)
            break;
    }
    Remainder = (partial << 32) + u0 - q0 * Divisor;
    return (q1 << 32) + q0;
}

// Adds one to the significand for rounding up; a carry out of the top bit starts the next binade.
void roundUp(Signed& x) {
    if (++x.Significand == 0) {
        x.Significand = kTopBit;
        ++x.Exponent;
    }
}

// The first rounding: Value · 2^Exponent, the pair's top bit set, to 64 bits, to the nearest,
// ties to even.
Signed roundTo64(bool Negative, Wide Value, int Exponent) {
    Signed x{Negative, Value.High, Exponent + 64};
    if (Value.Low > kTopBit || (Value.Low == kTopBit && (x.Significand & 1) != 0))
        roundUp(x);
    return x;
}

// The second rounding: the 64-bit result to a double, to the nearest, ties to even; to fewer
// bits where the double is subnormal, infinite beyond the largest.
double roundToDouble(const Signed& x) {
    if (x.Significand == 0)
        return x.Negative ? -0.0 : 0.0;
    const int leading = x.Exponent + 63; // the value lies in [2^leading, 2^(leading+1))
    std::uint64_t bits = 0;
    if (leading > kDoubleBias) {
        bits = kInfinityBits;
    } else {
        const int dropped = 64 - kDoubleBits + std::max(0, kDoubleMinExponent - leading);
        std::uint64_t kept = 0;
        if (dropped < 64) {
            kept = x.Significand >> dropped;
            const std::uint64_t rest = x.Significand & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            if (rest > half || (rest == half && (kept & 1) != 0))
                ++kept;
        } else if (dropped == 64 && x.Significand > kTopBit) {
            kept = 1; // above half the smallest subnormal
        }
        // The significand with its leading bit counts that bit into the exponent field; a
        // carry of the rounding moves into the exponent, up to infinity.
        bits =
            leading >= kDoubleMinExponent
                ? (static_cast<std::uint64_t>(leading + kDoubleBias - 1) << kDoubleFractionBits) +
                      kept
                : kept;
    }
    if (x.Negative)
        bits |= kTopBit;
    return doubleOf(bits);
}

// A finite, non-zero double as a signed 64-bit number; subnormals normalised.
Signed signedOf(double Value) {
    const auto bits = bitsOf(Value);
    const int field = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
    int exponent = 0;
    if (field == 0) {
        exponent = 1 - kDoubleBias - kDoubleFractionBits;
    } else {
        significand |= std::uint64_t{1} << kDoubleFractionBits;
        exponent = field - kDoubleBias - kDoubleFractionBits;
    }
    const int shift = std::countl_zero(significand);
    return {(bits & kTopBit) != 0, significand << shift, exponent - shift};
}

bool isZero(double Value) {
    return Value == 0;
}

// x + y, exactly, then rounded to 64 bits. Both non-zero.
Signed sum(Signed x, Signed y) {
    if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
        std::swap(x, y); // x has the larger magnitude
    // Two spare bits above the larger operand, 62 guard bits below it; the smaller one shifted
    // into place, the bits it loses kept as one sticky bit at the bottom.
    const Wide a{x.Significand >> 2, x.Significand << 62};
    Wide b{y.Significand >> 2, y.Significand << 62};
    const int distance = x.Exponent - y.Exponent;
    if (distance >= 128) {
        b = {0, 1};
    } else if (distance > 0) {
        const bool lost =
            distance >= 64
                ? (b.Low != 0 || (b.High & ((std::uint64_t{1} << (distance - 64)) - 1)) != 0)
                : (b.Low & ((std::uint64_t{1} << distance) - 1)) != 0;
        if (distance >= 64) {
            b = {0, b.High >> (distance - 64)};
        } else {
            b = {b.High >> distance, (b.Low >> distance) | (b.High << (64 - distance))};
        }
        if (lost)
            b.Low |= 1;
    }
    Wide r;
    if (x.Negative == y.Negative) {
        r.Low = a.Low + b.Low;
        r.High = a.High + b.High + (r.Low < a.Low ? 1 : 0);
    } else {
        r.Low = a.Low - b.Low;
        r.High = a.High - b.High - (a.Low < b.Low ? 1 : 0);
    }
    if (r.High == 0 && r.Low == 0)
        return {}; // exact cancellation: +0
    // Normalise the top bit to bit 127 of the pair.
    const int shift = r.High != 0 ? std::countl_zero(r.High) : 64 + std::countl_zero(r.Low);
    if (shift >= 64) {
        r = {r.Low << (shift - 64), 0};
    } else if (shift > 0) {
        r = {(r.High << shift) | (r.Low >> (64 - shift)), r.Low << shift};
    }
    // The pair counted units of 2^(x.Exponent − 62) before the shift.
    return roundTo64(x.Negative, r, x.Exponent - 62 - shift);
}

Signed negated(Signed x) {
    x.Negative = !x.Negative;
    return x;
}

Signed signedOf(Number Constant) {
    return {false, Constant.Significand, Constant.Exponent};
}

} // namespace

Number ofDouble(double Value) {
    const Signed x = signedOf(Value);
    return {x.Significand, x.Exponent};
}

double toDouble(Number Value) {
    return roundToDouble(signedOf(Value));
}

double add(double Value, Number Constant) {
    if (!std::isfinite(Value))
        return Value + toDouble(Constant);
    if (isZero(Value))
        return roundToDouble(signedOf(Constant));
    return roundToDouble(sum(signedOf(Value), signedOf(Constant)));
}

double subtract(double Value, Number Constant) {
    if (!std::isfinite(Value))
        return Value - toDouble(Constant);
    if (isZero(Value))
        return roundToDouble(negated(signedOf(Constant)));
    return roundToDouble(sum(signedOf(Value), negated(signedOf(Constant))));
}

double multiply(double Value, Number Constant) {
    if (!std::isfinite(Value) || isZero(Value))
        return Value * toDouble(Constant);
    const Signed x = signedOf(Value);
    Wide product = multiply64(x.Significand, Constant.Significand);
    int exponent = x.Exponent + Constant.Exponent;
    // Two significands in [2^63, 2^64) give a product in [2^126, 2^128).
    if ((product.High & kTopBit) == 0) {
        product = {(product.High << 1) | (product.Low >> 63), product.Low << 1};
        --exponent;
    }
    return roundToDouble(roundTo64(x.Negative, product, exponent));
}

double divide(double Value, Number Constant) {
    if (!std::isfinite(Value) || isZero(Value))
        return Value / toDouble(Constant);
    const Signed x = signedOf(Value);
    // The quotient's 64 bits: x · 2^64 / d when x < d, else x · 2^63 / d; both in [2^63, 2^64).
    const bool smaller = x.Significand < Constant.Significand;
    const Wide dividend =
        smaller ? Wide{x.Significand, 0} : Wide{x.Significand >> 1, x.Significand << 63};
    std::uint64_t remainder = 0;
    Signed q{x.Negative, divide128(dividend, Constant.Significand, remainder),
             x.Exponent - Constant.Exponent - (smaller ? 64 : 63)};
    // The rest of the quotient is remainder / d: compare it with one half.
    const std::uint64_t other = Constant.Significand - remainder;
    if (remainder > other || (remainder == other && (q.Significand & 1) != 0))
        roundUp(q);
    return roundToDouble(q);
}

} // namespace extended
