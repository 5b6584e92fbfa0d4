#include "lists/textlist.h"

#include "lists/mhz.h"
#include "lists/utf8.h"

#include <algorithm>
#include <string>

namespace lists {

namespace {

bool isWholeNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool readsAsMhz(std::string_view token) {
    const Mhz mhz = readMhz(token, true, false);
    return mhz.problem != MhzProblem::NotANumber;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
    };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A line of a text list without its comment.
std::string_view withoutComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

std::string joined(const std::vector<std::string_view>& tokens, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (i > from)
            text += ' ';
        text += tokens[i];
    }
    return cleanName(text);
}

void readTextFrequency(Channel& row, std::string_view text) {
    row.frequencyText = std::string(text);
    const Mhz mhz = readMhz(text, true, false);
    if (mhz.problem == MhzProblem::None)
        row.hz = mhz.hz;
    else
        row.problem = mhzReason(mhz.problem, "Frequenz", text, kIsNoFrequency);
}

// The frequency, with a decimal point or comma ("145.6125 DB0XYZ"), or the memory number, a
// whole number, and the frequency after it ("1 145,6125 DB0XYZ"); a whole number alone on
// its line is that many MHz. A whole number followed by anything else could be either: the
// line is left out.
Channel textRow(int line, const std::vector<std::string_view>& tokens) {
    Channel row;
    row.line = line;
    const std::string_view first = tokens.at(0);
    if (!isWholeNumber(first) || tokens.size() == 1) {
        row.name = joined(tokens, 1);
        readTextFrequency(row, first);
        return row;
    }
    const std::string_view second = tokens.at(1);
    if (second.find_first_of(".,") != std::string_view::npos && readsAsMhz(second)) {
        row.memory = std::string(first);
        row.name = joined(tokens, 2);
        readTextFrequency(row, second);
        return row;
    }
    row.name = joined(tokens, 1);
    row.frequencyText = std::string(first);
    row.problem = "die Zeile beginnt mit der ganzen Zahl " + quoted(first) +
                  ", und keine Frequenz mit Dezimaltrennzeichen folgt: Speichernummer oder "
                  "Frequenz? Eine Frequenz in ganzen MHz bitte mit Nachkommastelle schreiben "
                  "(etwa 145.0)";
    return row;
}

} // namespace

bool textListLine(std::string_view line) {
    const std::vector<std::string_view> tokens = words(withoutComment(line));
    return !tokens.empty() && readsAsMhz(tokens.front());
}

void readTextList(const std::vector<std::string_view>& lines, List& list) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> tokens = words(withoutComment(lines[i]));
        if (tokens.empty())
            continue;
        Channel row = textRow(static_cast<int>(i + 1), tokens);
        if (row.problem.empty() && row.hz == 0) {
            ++list.skipped; // 0 MHz: an empty memory, as in CHIRP
            continue;
        }
        list.rows.push_back(std::move(row));
    }
}

} // namespace lists
