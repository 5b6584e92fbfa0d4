#pragma once
// Channel lists as hams keep them, and the socket each of their channels needs: a plain text
// file (one frequency in MHz per line, an optional name after it, "#" comments), the CSV that
// "table --csv" writes, or a CHIRP CSV export (recognised by its header Location,Name,
// Frequency,Duplex,Offset,...), and frequencies given as arguments. Used by book and table.

#include "cli/commandline.h"
#include "matrix/matrix.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class ListFormat { Arguments, Plain, TableCsv, Chirp };

// One row of a list as it was written.
struct ListedChannel {
    int line = 0;                       // of the file, or the argument's number
    QString where;                      // "Zeile 12" or "Angabe 2", for messages
    QString name;                       // may be empty
    QString frequencyText;              // as written
    std::int64_t hz = -1;               // -1 when the frequency cannot be read
    std::optional<std::int32_t> relais; // the row's own shift (CHIRP); else --relais counts
    QString problem;                    // why the row cannot be computed; empty when it can
};

struct ChannelList {
    ListFormat format = ListFormat::Plain;
    std::vector<ListedChannel> rows;
};

// The list in the file at path. Frequencies of a plain list take "." or separator as decimal
// point; the CSV formats always ".". Throws an input error (exit 3) naming the file and the
// line for a list that cannot be read (not UTF-8 text, a quote left open, a CHIRP or table
// header without its frequency column), holds no row, or no row with a frequency to read.
ChannelList readChannelList(const QString& path, const QString& separator);

// Frequencies in MHz given as arguments ("Angabe 1", ...).
ChannelList channelsFromArguments(const QStringList& frequencies, const QString& separator);

// A row computed with the radio groups; problem says why it was left out (the row's own
// problem, a frequency the fields cannot take, the raster, the computation's error).
struct ComputedChannel {
    TMatrixInput input;
    TMatrixResult result;
    QString problem;
};
ComputedChannel computeChannel(const ListedChannel& row, const RadioSettings& radio,
                               const QString& separator);

// "Zeile 5 (DB0XX, 145.61) ausgelassen: ..." on standard error.
void reportLeftOut(const ListedChannel& row, const QString& problem);

// The shift of a relay item as the table shows it: "−0,6 MHz", or "keine".
QString shiftText(std::int32_t relais);
