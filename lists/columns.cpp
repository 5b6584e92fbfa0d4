/*
 * Turns a header's names into column positions: each name is reduced to a compared form, looked up
 * in the table of known names, and its place in the row is stored under its meaning. It also gives
 * names back for messages, as the header wrote them where it has them.
 */
#include "lists/columns.h"

#include "lists/utf8.h"

namespace lists {

namespace {

// The names as a header writes them, for messages; the compared ones are their lower case.
constexpr std::array<std::string_view, 6> kFrequencyNames{"Frequency", "Frequenz", "QRG",
                                                          "Ausgabe",   "RX",       "Empfang"};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string comparedName(std::string_view name) {
    std::string compared;
    int depth = 0; // inside a unit's brackets
    // Brackets only move the depth and are not copied, so "Ablage [MHz]" gives "ablage". A closing
    // bracket without an opening one is kept; after one that is never closed the rest is dropped.
    for (const char c : trimmed(name)) {
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (depth == 0 && c != ' ' && c != '\t' && c != '.' && c != '"')
            compared += lower(c);
    }
    return compared;
}

std::optional<Column> columnOf(std::string_view headerName) {
    const std::string compared = comparedName(headerName);
    for (const ColumnName& column : kColumnNames)
        if (column.name == compared)
            return column.column;
    return std::nullopt;
}

std::string Columns::nameOf(Column column) const {
    const int i = at(column);
    if (i >= 0 && static_cast<std::size_t>(i) < names.size() && !trimmed(names[i]).empty())
        return cleanName(names[i]);
    return "Spalte " + std::to_string(i + 1);
}

Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    columns.names = header;
    // In "RX;Frequenz" both mean Frequency; has() keeps index 0 from being replaced by 1.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (const auto column = columnOf(header[i]); column && !columns.has(*column))
            columns.index[static_cast<std::size_t>(*column)] = static_cast<int>(i);
    return columns;
}

std::string frequencyNames() {
    std::string names;
    for (std::size_t i = 0; i < kFrequencyNames.size(); ++i) {
        if (i > 0)
            names += i + 1 == kFrequencyNames.size() ? " oder " : ", ";
        names += kFrequencyNames[i];
    }
    return names;
}

} // namespace lists
