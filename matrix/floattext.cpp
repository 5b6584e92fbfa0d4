#include "matrix/floattext.h"

#include "matrix/strictfloat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace floattext {
namespace portable {
namespace {

// A positive finite double as decimal digits d1 d2 ... dn (no trailing zeros) and the exponent
// of d1: the value is d1.d2...dn × 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The printf form "%.*e" of Value with Precision digits after the point, split into its parts.
Decimal Scientific(double Value, int Precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", Precision, Value);
    Decimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

double Read(const Decimal& d) {
    std::string text = d.digits;
    text += 'e';
    text += std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtod(text.c_str(), nullptr);
}

// The neighbour one unit in the last digit up or down; the length may change by one.
Decimal Neighbour(Decimal d, int Direction) {
    auto& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (Direction > 0) {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') {
            s[static_cast<std::size_t>(i--)] = '0';
        }
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<std::size_t>(i)];
        }
    } else {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') {
            s[static_cast<std::size_t>(i--)] = '9';
        }
        if (i >= 0) {
            --s[static_cast<std::size_t>(i)];
        }
        if (s[0] == '0') { // 1000 - 1 = 0999: one digit shorter
            s.erase(s.begin());
            --d.exponent;
        }
    }
    return d;
}

void TrimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

// The shortest digits that read back as Value (positive, finite, not zero); among several of
// that length the nearest, which printf's correctly rounded digits are whenever they read back.
Decimal ShortestDigits(double Value) {
    for (int precision = 0; precision < 17; ++precision) {
        const Decimal nearest = Scientific(Value, precision);
        if (Read(nearest) == Value) {
            Decimal d = nearest;
            TrimZeros(d);
            return d;
        }
        // Next to a power of two the doubles below lie closer: a neighbour of the nearest
        // digits may still read back where the nearest does not.
        for (int direction : {-1, 1}) {
            Decimal d = Neighbour(nearest, direction);
            if (d.digits.size() == nearest.digits.size() && Read(d) == Value) {
                TrimZeros(d);
                return d;
            }
        }
    }
    Decimal d = Scientific(Value, 16);
    TrimZeros(d);
    return d;
}

} // namespace

std::string shortest(double Value) {
    const bool negative = std::signbit(Value);
    if (std::isnan(Value)) {
        return negative ? "-nan" : "nan";
    }
    if (std::isinf(Value)) {
        return negative ? "-inf" : "inf";
    }
    if (Value == 0) {
        return negative ? "-0" : "0";
    }
    const Decimal d = ShortestDigits(std::fabs(Value));
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;

    std::string scientific(1, d.digits[0]);
    if (n > 1) {
        scientific.append(".").append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    scientific += exponent;

    std::string fixed;
    if (e >= 0) {
        if (n <= e + 1) {
            // A whole number: its exact digits, as printf's "%.0f" writes them, not zeros.
            char whole[320];
            const int length = std::snprintf(whole, sizeof whole, "%.0f", std::fabs(Value));
            fixed.assign(whole, static_cast<std::size_t>(length));
        } else {
            fixed = d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
                    d.digits.substr(static_cast<std::size_t>(e + 1));
        }
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    }
    std::string text = negative ? "-" : "";
    text += fixed.size() <= scientific.size() ? fixed : scientific;
    return text;
}

std::string scientific17(double Value) {
    if (!std::isfinite(Value)) {
        return shortest(Value);
    }
    char buf[64];
    const int length = std::snprintf(buf, sizeof buf, "%.17e", Value);
    return std::string(buf, static_cast<std::size_t>(length));
}

bool parseFixed(std::string_view Text, double& Value) {
    const std::string text(Text);
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value)) {
        return false;
    }
    // A value too small for a double reads as zero; <charconv> calls that out of range too.
    if (value == 0 && text.find_first_of("123456789") != std::string::npos) {
        return false;
    }
    Value = value;
    return true;
}

} // namespace portable

#if defined(__cpp_lib_to_chars)

std::string shortest(double Value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, res.ptr);
}

std::string scientific17(double Value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 17);
    return std::string(buf, res.ptr);
}

bool parseFixed(std::string_view Text, double& Value) {
    const auto res =
        std::from_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed);
    return res.ec == std::errc() && res.ptr == Text.data() + Text.size();
}

#else

std::string shortest(double Value) {
    return portable::shortest(Value);
}
std::string scientific17(double Value) {
    return portable::scientific17(Value);
}
bool parseFixed(std::string_view Text, double& Value) {
    return portable::parseFixed(Text, Value);
}

#endif

} // namespace floattext
