#pragma once
// A channel list read from the bytes of its file, as lists/list.h reads it, in Qt's strings for
// the window and the command line: a text list, or a table whose columns are found by their
// names (CHIRP, spreadsheets, repeater directories, the CSV that "table --csv" writes) or
// chosen by the user. Throws nothing: a list that cannot be read comes back with the reason,
// each row with its own.

#include "lists/list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class ListFormat {
    Arguments,     // frequencies given one by one
    Plain,         // a text list
    Table,         // a table without a shift column: the shift is the radio's Relais
    TableWithShift // a table whose rows carry their shift
};

// One row of a list as it was written.
struct ListedChannel {
    int line = 0;                       // of the file, or the argument's number
    QString where;                      // "Zeile 12" or "Angabe 2", for messages
    QString location;                   // the memory number; may be empty
    QString name;                       // may be empty
    QString frequencyText;              // as written
    std::int64_t hz = -1;               // -1 when the frequency cannot be read
    std::optional<std::int32_t> relais; // the row's own shift; else --relais counts
    QString problem; // why the row cannot be computed, without a final full stop; empty if it can
};

// What no real list reaches; a file beyond it is refused before it is read.
inline constexpr qsizetype kMaxListBytes = static_cast<qsizetype>(lists::kMaxListBytes);
inline constexpr qsizetype kMaxListLines = static_cast<qsizetype>(lists::kMaxListLines);
inline constexpr qsizetype kMaxListLineLength = static_cast<qsizetype>(lists::kMaxListLineLength);

enum class ListFailure {
    None,
    Unreadable,     // not text, too large, a broken quote
    NoChannel,      // nothing but blank lines, comments, a header, empty memories
    UnknownColumns, // a table whose frequency column is not known: the user chooses
};

struct ListReading {
    ListFormat format = ListFormat::Plain;
    std::vector<ListedChannel> rows; // without the empty rows and memories, which CHIRP skips
    int skipped = 0;                 // those empty rows and memories
    QString readAs; // "Windows-1252" when the bytes were read so (no UTF-8); else empty
    ListFailure failure = ListFailure::None;
    QString reason;             // why it failed, German, without a final full stop
    QList<QStringList> preview; // for UnknownColumns: the first rows, the header first
};

// The list in these bytes; with a choice, the table's columns as chosen.
ListReading readListBytes(const QByteArray& bytes,
                          const std::optional<lists::ColumnChoice>& choice = std::nullopt);

// The frequency text of a row, read into row.hz, or the row's problem; what names the number
// in the reason ("Frequenz").
void readRowFrequency(ListedChannel& row, const QString& text, const QString& separator,
                      const QString& what);

// A reason as the lists keep them: without the final full stop a message may have.
QString withoutFullStop(QString reason);
