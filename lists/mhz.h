#pragma once
// Numbers in MHz as lists hold them: "145.6125", "145,6125" where a decimal comma is allowed,
// and as CHIRP writes and reads them, "+0.600000" and ".5". Whole Hz at most: six decimals.

#include <cstdint>
#include <string>
#include <string_view>

namespace lists {

inline constexpr std::int64_t kHighestHz = 500'000'000; // the MHz field ends at 500

enum class MhzProblem {
    None,
    NotANumber,
    TwoSeparators, // "." and "," in one number
    TooManyDecimals,
    TooLarge,
    AboveHighest // above 500 MHz
};

struct Mhz {
    std::int64_t hz = 0; // negative for a number written with "-" or "−"
    MhzProblem problem = MhzProblem::None;
};

// The text (blanks around it ignored) as Hz. decimalComma: "," stands for the point too.
// signed: a leading "+", "-" or "−" is allowed.
Mhz readMhz(std::string_view text, bool decimalComma, bool withSign);

// "Frequency: '145.x' ist keine Frequenz in MHz (etwa 145.6125)": the reason, naming what
// the number is (a column's name) and, for no number at all, what it should have been.
std::string mhzReason(MhzProblem problem, std::string_view what, std::string_view text,
                      std::string_view isNo);

// The Hz as the radios' texts write MHz: "145,6125", "0,6" (shift), with "," as point.
std::string mhzText(std::int64_t hz, int leastDecimals);

} // namespace lists
