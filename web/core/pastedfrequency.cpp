/*
 * Turns pasted text into values for the MHz, kHz and Hz fields, or into a German refusal, as a
 * JSON object. pasteJson first has pastedNumber filter the text; whatever is not one frequency in
 * MHz ends there as no paste. The rest is counted in whole Hz with integers, so no decimal is lost
 * to floating point, and typedFields splits it for the mode. The checks on digit counts must stay
 * ahead of the conversion, which relies on them.
 */
#include "web/core/pastedfrequency.h"

#include "matrix/decode.h"
#include "matrix/radio.h"
#include "web/core/corejson.h"

#include <optional>

namespace webcore {
namespace {

constexpr int kMhzDecimals = 6;    // one Hz
constexpr int kMaxWholeDigits = 9; // far beyond every range here, far within 64 bits

// Plain comparisons can take the bytes of UTF-8 text, which may be negative as char and must not
// go to std::isspace.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool endsWithMhz(std::string_view text) {
    if (text.size() < 3)
        return false;
    const std::string_view unit = text.substr(text.size() - 3);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(unit[0]) == 'm' && lower(unit[1]) == 'h' && lower(unit[2]) == 'z';
}

// The number of a paste that is one frequency in MHz: digits with "," or "." and decimals, or
// digits with the unit "MHz" (any case), blanks round them allowed. A plain whole number is
// what the field itself takes.
std::optional<std::string> pastedNumber(std::string_view pasted) {
    std::string_view text = trimmed(pasted);
    const bool unit = endsWithMhz(text);
    if (unit)
        text = trimmed(text.substr(0, text.size() - 3));
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // A number must begin with a digit, so ",5" and "-145,5" are no paste.
    if (i == 0)
        return std::nullopt;
    const bool point = i < text.size() && (text[i] == ',' || text[i] == '.');
    if (point) {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    // Anything left over rules the text out: "1.234,5" stops at its comma. "145" has neither point
    // nor unit and is left to the field, while "145 MHz" and "145," pass.
    if (i != text.size() || (!point && !unit))
        return std::nullopt;
    return std::string(text);
}

std::string refused(const std::string& error) {
    return "{\"paste\":true,\"ok\":false,\"error\":" + jsonString(error) + "}";
}

// The texts have no full stop, since pasteJson sets them into a sentence and ends it.
std::string typeProblemText(TypeProblem problem, std::int32_t modus) {
    switch (problem) {
    case TypeProblem::None:
        break;
    case TypeProblem::Below100Hz:
        return "im Modus 2m / 70cm nimmt das Hz-Feld nur die 100-Hz-Stelle";
    case TypeProblem::Mode0Above500:
        return "im Modus 2m / 70cm reicht das Hz-Feld nur von 0 bis 5 (0 bis 500 Hz)";
    case TypeProblem::SingleHz:
        return "das Hz-Feld zählt höchstens in 10-Hz-Schritten";
    case TypeProblem::TensBelow100:
        return "10 bis 90 Hz lassen sich nicht eintippen: eine einzelne Ziffer im Hz-Feld "
               "zählt 100 Hz";
    case TypeProblem::KfAbove750:
        return "im Modus " +
               (modus < static_cast<std::int32_t>(radio::kModeNames.size())
                    ? std::string(radio::kModeNames[static_cast<std::size_t>(modus)])
                    : std::to_string(modus)) +
               " reicht das Hz-Feld nur bis 75 (750 Hz)";
    }
    return {};
}

} // namespace

std::string pasteJson(std::string_view pasted, std::int32_t modus) {
    const std::optional<std::string> number = pastedNumber(pasted);
    if (!number)
        return "{\"paste\":false}";
    const std::string quoted = "'" + *number + "'";
    const std::size_t point = number->find_first_of(",.");
    std::string whole = number->substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : number->substr(point + 1);
    // Zeros at the end go before the count, so "145,61250000" is not refused for its eight
    // decimals.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.size() > kMhzDecimals)
        return refused(quoted + " hat mehr als sechs Nachkommastellen; feiner als 1 Hz geht es "
                                "nicht.");
    // One zero stays, as std::stoll throws on an empty string.
    while (whole.size() > 1 && whole.front() == '0')
        whole.erase(0, 1);
    if (whole.size() > kMaxWholeDigits)
        return refused(quoted + " ist viel zu groß.");
    // Padding on the right makes the decimals a count of Hz: "6125" becomes 612500, which with 145
    // MHz gives 145612500 Hz. An empty fraction becomes zero.
    fraction.resize(kMhzDecimals, '0');
    const std::int64_t hz = std::stoll(whole) * 1'000'000 + std::stoll(fraction);
    if (hz > kDecodeHighestHz)
        return refused(quoted + " liegt über 500 MHz, dem Ende des MHz-Feldes.");
    const TypedFields fields = typedFields(modus, hz);
    if (fields.Problem != TypeProblem::None)
        return refused(*number + " MHz lässt sich so nicht eintippen: " +
                       typeProblemText(fields.Problem, modus) + ".");
    return "{\"paste\":true,\"ok\":true,\"mhz\":" + fields.MhzText +
           ",\"khz\":" + std::to_string(fields.Khz) + ",\"hz\":" + std::to_string(fields.Hz) + "}";
}

} // namespace webcore
