// The printf/strtod conversions the WebAssembly build uses instead of <charconv>'s floating
// point must write and read exactly what <charconv> does; held against it on seeded values.

#include "matrix/floattext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Random bit patterns (every exponent), decimal values as the fields produce them, and the
// doubles at and next to powers of two, where the shortest digits are hardest to find.
std::vector<double> SeededDoubles() {
    std::vector<double> values;
    std::mt19937_64 random(20260416);
    for (int i = 0; i < 20'000; ++i) {
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) {
            values.push_back(v);
        }
    }
    std::uniform_int_distribution<std::int64_t> whole(0, 999'999'999);
    std::uniform_int_distribution<int> scale(0, 12);
    for (int i = 0; i < 100'000; ++i) {
        const double v = static_cast<double>(whole(random)) / std::pow(10.0, scale(random));
        values.push_back(i % 2 == 0 ? v : -v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)});
    }
    values.insert(
        values.end(),
        {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
         std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), 1e22,
         1e21, 1e-5, 1e-4, 123456.0, 1e16, 144.5, 0.6, 21.4, 10.7});
    return values;
}

TEST(FloatText, WritesWhatCharconvWrites) {
#ifdef _WIN32
    // The portable path is the browser build's, on its C library; Windows' printf differs from
    // it in the seventeenth digit and is never asked for these texts.
    GTEST_SKIP() << "the conversions of the browser build's C library, not of Windows'";
#endif
    int checked = 0;
    for (const double v : SeededDoubles()) {
        ASSERT_EQ(floattext::portable::shortest(v), floattext::shortest(v))
            << std::bit_cast<std::uint64_t>(v);
        if (std::isfinite(v)) {
            ASSERT_EQ(floattext::portable::scientific17(v), floattext::scientific17(v))
                << std::bit_cast<std::uint64_t>(v);
        }
        ++checked;
    }
    EXPECT_GT(checked, 300'000);
}

// Texts as the frequency fields compose them, and the extremes: too large, too small, denormal.
TEST(FloatText, ReadsWhatCharconvReads) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> length(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<std::string> texts;
    for (int i = 0; i < 200'000; ++i) {
        std::string t = i % 3 == 0 ? "-" : "";
        const int whole = length(random);
        for (int k = 0; k < whole; ++k) {
            t.push_back(static_cast<char>('0' + digit(random)));
        }
        if (i % 4 != 0) {
            t.push_back('.');
            const int fraction = length(random) - 1;
            for (int k = 0; k < fraction; ++k) {
                t.push_back(static_cast<char>('0' + digit(random)));
            }
        }
        texts.push_back(t);
    }
    const std::vector<std::string> extremes = {
        "0",
        "-0",
        "0.",
        ".5",
        "1" + std::string(308, '0'),
        "1" + std::string(309, '0'),
        "-1" + std::string(309, '0'),
        "0." + std::string(320, '0') + "1",
        "0." + std::string(330, '0') + "1",
        "0." + std::string(323, '0') + "24703282292062328",
        "0." + std::string(400, '0'),
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
        "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
        "365510704342711559699508093042880177904174497791.9999",
    };
    texts.insert(texts.end(), extremes.begin(), extremes.end());
    for (const auto& t : texts) {
        double expected = -1.5;
        double actual = -1.5;
        const bool ok = floattext::parseFixed(t, expected);
        ASSERT_EQ(floattext::portable::parseFixed(t, actual), ok) << t;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << t;
    }
}

} // namespace
