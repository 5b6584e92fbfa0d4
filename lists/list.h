#pragma once
// A channel list read from the bytes of its file: the face of lists/, in standard C++ alone, so
// that the window, the command line and the browser edition read lists with the same code.
//
// The forms read:
//   - a text list: a frequency in MHz on each line ("145,6125" or "145.6125"), an optional
//     memory number before it and a name after it, "#" comments;
//   - a table with a header, its fields parted by comma, semicolon or tab: CHIRP's CSV, the
//     same saved again by Excel or LibreOffice, repeater directories with output and input,
//     hams' own tables with German column names, the CSV of "table --csv". Its columns are
//     found by their names (columns.h); a table whose columns are not known is read with a
//     ColumnChoice.
// Texts are UTF-8; reasons are German, without a final full stop. Throws nothing but
// std::bad_alloc.

#include "lists/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

inline constexpr std::size_t kMaxListLines = 100'000;
inline constexpr std::size_t kMaxListLineLength = 4'000; // characters

enum class Format {
    Text,          // a text list: the shift comes from the radio's Relais
    Table,         // a table without a shift column: likewise
    TableWithShift // each row carries its own shift (Duplex and Offset, transmit, shift)
};

// One row of a list as it was written.
struct Channel {
    int line = 0;                       // of the file, from 1
    std::string memory;                 // may be empty
    std::string name;                   // may be empty
    std::string frequencyText;          // as written
    std::int64_t hz = -1;               // -1 when the frequency cannot be read
    std::optional<std::int32_t> relais; // the row's own shift (item of radio::kShifts, 0 none)
    std::string problem;                // why the row cannot be computed; empty if it can
};

enum class Failure {
    None,
    Unreadable,     // no text, too large, too many or too long lines, a broken quote
    NoChannel,      // nothing but blank lines, comments, a header, empty memories
    UnknownColumns, // a table, but no column is known as the frequency: ask for a ColumnChoice
};

// The columns of a table as the user names them (from 0; -1 none), for a table whose header
// names none of them. frequency is needed; transmit and shift are alternatives.
struct ColumnChoice {
    int frequency = -1;
    int transmit = -1;
    int shift = -1;
    int name = -1;
    int memory = -1;
};

struct List {
    Format format = Format::Text;
    Encoding encoding = Encoding::Utf8;
    char separator = '\0';     // of a table
    std::vector<Channel> rows; // without the empty rows and memories, which CHIRP skips
    int skipped = 0;           // those empty rows and memories
    Failure failure = Failure::None;
    std::string reason; // why it failed
    // For UnknownColumns: the first rows of the table (the header first), to choose from.
    std::vector<std::vector<std::string>> preview;
};

// The list in these bytes. Never fails for a row alone: such a row carries its problem.
// With a choice the table's columns are those chosen, and a first row whose frequency is no
// number is its header.
List readList(std::string_view bytes, const std::optional<ColumnChoice>& choice = std::nullopt);

} // namespace lists
