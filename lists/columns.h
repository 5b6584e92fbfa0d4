#pragma once
// The one table of column names a list's header is read by: each column a meaning, each
// meaning the names that CHIRP, spreadsheets, repeater directories and hams' own tables give
// it. A header's name counts without regard to case and blanks, and without a unit in
// brackets: "Frequenz (MHz)", "Ablage [MHz]". A new form of list is a new row here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

enum class Column {
    Frequency, // what the radio receives
    Transmit,  // what it transmits: the shift is transmit less receive
    Duplex,    // CHIRP's Duplex, with its Offset
    Offset,
    Shift, // the shift with its sign: "-0.6"
    Name,
    Memory,
    Mode,
    LeftOut // a reason the program's own table gives for a row it left out
};
inline constexpr std::size_t kColumnKinds = 9;

struct ColumnName {
    Column column;
    std::string_view name; // as compared: lower case, no blanks, no unit
};

inline constexpr std::array<ColumnName, 29> kColumnNames{{
    {Column::Frequency, "frequency"},
    {Column::Frequency, "frequenz"},
    {Column::Frequency, "qrg"},
    {Column::Frequency, "ausgabe"},
    {Column::Frequency, "rx"},
    {Column::Frequency, "empfang"},
    {Column::Frequency, "frequency_mhz"},
    {Column::Transmit, "input"},
    {Column::Transmit, "eingabe"},
    {Column::Transmit, "tx"},
    {Column::Transmit, "sendefrequenz"},
    {Column::Duplex, "duplex"},
    {Column::Offset, "offset"},
    {Column::Shift, "ablage"},
    {Column::Shift, "shift"},
    {Column::Shift, "shift_mhz"},
    {Column::Name, "name"},
    {Column::Name, "rufzeichen"},
    {Column::Name, "call"},
    {Column::Name, "bezeichnung"},
    {Column::Memory, "location"},
    {Column::Memory, "kanal"},
    {Column::Memory, "speicher"},
    {Column::Memory, "nr"},
    {Column::Memory, "nummer"},
    {Column::Mode, "mode"},
    {Column::Mode, "betriebsart"},
    {Column::Mode, "modulation"},
    {Column::LeftOut, "left_out"},
}};

// A header's name as compared: "Frequenz (MHz)" -> "frequenz".
std::string comparedName(std::string_view name);

std::optional<Column> columnOf(std::string_view headerName);

// Where each meaning stands in a row (from 0), and the header's names as written, for reasons.
struct Columns {
    std::array<int, kColumnKinds> index{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::string> names;

    int at(Column column) const { return index[static_cast<std::size_t>(column)]; }
    bool has(Column column) const { return at(column) >= 0; }
    // The header's name of the column, or "Spalte 3" where there is no header.
    std::string nameOf(Column column) const;
};

// The columns a header names; the first of two with one meaning counts.
Columns columnsOf(const std::vector<std::string>& header);

// "Frequency, Frequenz, QRG, Ausgabe, RX oder Empfang": the frequency's names, for messages.
std::string frequencyNames();

} // namespace lists
