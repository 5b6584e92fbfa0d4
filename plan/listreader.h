#pragma once
// Reading a channel list from the bytes of its file, as hams keep them: a plain text list (one
// frequency in MHz per line, an optional memory number before it and a name after it, "#"
// comments), the CSV that "table --csv" writes, or a CHIRP list, saved as CSV or copied from
// CHIRP as tab-separated text, whose columns are found by their names. Reads UTF-8 with or
// without byte order mark and UTF-16 with one, and any line ends. Throws nothing: a list that
// cannot be read comes back with the reason, each row with its own.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class ListFormat { Arguments, Plain, TableCsv, Chirp };

// One row of a list as it was written.
struct ListedChannel {
    int line = 0;                       // of the file, or the argument's number
    QString where;                      // "Zeile 12" or "Angabe 2", for messages
    QString location;                   // the memory number (CHIRP's Location); may be empty
    QString name;                       // may be empty
    QString frequencyText;              // as written
    std::int64_t hz = -1;               // -1 when the frequency cannot be read
    std::optional<std::int32_t> relais; // the row's own shift (CHIRP); else --relais counts
    QString problem; // why the row cannot be computed, without a final full stop; empty if it can
};

// What no real list reaches; a file beyond it is refused before it is read.
inline constexpr qsizetype kMaxListBytes = 8 * 1024 * 1024;
inline constexpr qsizetype kMaxListLines = 100'000;
inline constexpr qsizetype kMaxListLineLength = 4'000; // characters

enum class ListFailure {
    None,
    Unreadable, // not text, an unknown encoding, too large, a broken CSV or header
    NoChannel,  // nothing but blank lines, comments, a header, empty memories
};

struct ListReading {
    ListFormat format = ListFormat::Plain;
    std::vector<ListedChannel> rows; // without the empty rows and memories, which CHIRP skips
    int skipped = 0;                 // those empty rows and memories
    ListFailure failure = ListFailure::None;
    QString reason; // why it failed, German, without a final full stop
};

// The list in these bytes. A plain list's frequencies take "." or separator as decimal point,
// the CSV forms always ".". Never fails for a row alone: such a row carries its problem.
ListReading readListBytes(const QByteArray& bytes, const QString& separator);

// The frequency text of a row, read into row.hz, or the row's problem; what names the number
// in the reason ("Frequenz", "Frequency").
void readRowFrequency(ListedChannel& row, const QString& text, const QString& separator,
                      const QString& what);

// A reason as the lists keep them: without the final full stop a message may have.
QString withoutFullStop(QString reason);
