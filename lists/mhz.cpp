/*
 * Converts between decimal numbers in MHz and whole Hz, in integers throughout, so that no binary
 * rounding creeps in. readMhz checks the number as text and returns either the Hz or a problem
 * with hz 0. mhzReason turns such a problem into a German message, and mhzText writes Hz back with
 * a decimal comma and a typographic minus. The functions share no state.
 */
#include "lists/mhz.h"

#include "lists/utf8.h"

#include <cstdlib>

namespace lists {

namespace {

constexpr int kDecimals = 6;       // one Hz
constexpr int kMaxWholeDigits = 9; // far beyond 500 MHz, far within 64 bits
// The minus that mhzText writes takes several bytes in UTF-8, so readMhz compares it as a string,
// not as one char.
constexpr std::string_view kMinusSign = "−";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Mhz readMhz(std::string_view text, bool decimalComma, bool withSign) {
    text = trimmed(text);
    bool negative = false;
    if (withSign && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (withSign && text.substr(0, kMinusSign.size()) == kMinusSign) {
        negative = true;
        text.remove_prefix(kMinusSign.size());
    }
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c))
            continue;
        if (c != '.' && !(decimalComma && c == ','))
            return {0, MhzProblem::NotANumber};
        // A repeated sign as in "1.2.3" is no number, while "1.234,5" mixes the two and gets its
        // own reason. A comma gets this far only with decimalComma.
        if (point != std::string_view::npos)
            return {0, text[point] == c ? MhzProblem::NotANumber : MhzProblem::TwoSeparators};
        point = i;
    }
    std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return {0, MhzProblem::NotANumber};
    // Trailing zeros go before the decimals are counted, so "145.61250000" passes with four
    // decimals and is not refused for eight.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (fraction.size() > static_cast<std::size_t>(kDecimals))
        return {0, MhzProblem::TooManyDecimals};
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.size() > static_cast<std::size_t>(kMaxWholeDigits))
        return {0, MhzProblem::TooLarge};
    std::int64_t hz = 0;
    for (const char c : whole)
        hz = hz * 10 + (c - '0');
    // Pads the fraction to six digits: "145,6125" gives 145, then 6, 1, 2, 5, 0, 0, so 145612500
    // Hz.
    for (int i = 0; i < kDecimals; ++i)
        hz = hz * 10 + (static_cast<std::size_t>(i) < fraction.size() ? fraction[i] - '0' : 0);
    if (hz > kHighestHz)
        return {0, MhzProblem::AboveHighest};
    return {negative ? -hz : hz, MhzProblem::None};
}

std::string mhzReason(MhzProblem problem, std::string_view what, std::string_view text,
                      std::string_view isNo) {
    const std::string head = std::string(what) + ": " + quoted(trimmed(text));
    switch (problem) {
    case MhzProblem::None:
        return {};
    case MhzProblem::NotANumber:
        return head + " ist " + std::string(isNo);
    case MhzProblem::TwoSeparators:
        return head + " hat zwei Dezimaltrennzeichen";
    case MhzProblem::TooManyDecimals:
        return head + " hat mehr als sechs Nachkommastellen; feiner als 1 Hz geht es nicht";
    case MhzProblem::TooLarge:
        return head + " ist viel zu groß";
    case MhzProblem::AboveHighest:
        return head + " liegt über 500 MHz, dem Ende des MHz-Feldes";
    }
    return head;
}

std::string mhzText(std::int64_t hz, int leastDecimals) {
    const std::int64_t magnitude = std::llabs(hz);
    std::string decimals = std::to_string(magnitude % 1'000'000);
    // The remainder has lost its leading zeros: 5000 Hz gives "5000" and must become "005000", or
    // 0,005 MHz would read as 0,5.
    decimals.insert(0, static_cast<std::size_t>(kDecimals) - decimals.size(), '0');
    while (decimals.size() > static_cast<std::size_t>(leastDecimals) && decimals.back() == '0')
        decimals.pop_back();
    return (hz < 0 ? "−" : "") + std::to_string(magnitude / 1'000'000) + "," + decimals;
}

} // namespace lists
