#pragma once
// Channel lists and the socket each of their channels needs: a list file as listreader.h reads
// it, or frequencies given as arguments. The command line's book and table use them and say
// in their own words what failed; nothing here throws or writes.

#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "plan/listreader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct ChannelList {
    ListFormat format = ListFormat::Plain;
    std::vector<ListedChannel> rows;
    QString readAs; // "Windows-1252" when the file was read so (no UTF-8); else empty
};

// A list file as read: the list, or why there is none.
struct ChannelFile {
    ChannelList list;
    // Unreadable: the file cannot be read (missing, a folder, no rights) or is no list (not
    // text, too large, a quote left open, a CHIRP header without a column it needs);
    // NoChannel: it holds no channel, or no row with a frequency; UnknownColumns: a table whose
    // frequency column is not known, with its first rows in preview.
    ListFailure failure = ListFailure::None;
    QString reason; // German, naming the line where there is one, without a final full stop
    QList<QStringList> preview;
};

// The list in the file at path (see readListBytes); with a choice, the table's columns as
// chosen.
ChannelFile readChannelFile(const QString& path,
                            const std::optional<lists::ColumnChoice>& choice = std::nullopt);

// Why the list at path cannot be used, as the command line and the window say it: "Die
// Kanalliste 'x' lässt sich nicht lesen: ….", with the path as quote shows it; empty for a list
// that was read.
QString channelFileMessage(const QString& path, const ChannelFile& file,
                           QString (*quote)(const QString&));

// Frequencies in MHz given as arguments ("Angabe 1", ...).
ChannelList channelsFromArguments(const QStringList& frequencies, const QString& separator);

// A row computed with the radio groups; problem says why it was left out (the row's own
// problem, a frequency the fields cannot take, the raster, the computation's error).
struct ComputedChannel {
    TMatrixInput input;
    TMatrixResult result;
    QString problem;        // without a final full stop
    bool offRaster = false; // left out for the raster alone
};
ComputedChannel computeChannel(const ListedChannel& row, const RadioSettings& radio,
                               const QString& separator);

// The mode's other raster, when most rows of the list fall off this one and that one would take
// more of them: its index, how many rows it takes, of how many. offRaster counts the rows left out
// for the raster alone.
struct OtherRaster {
    std::int32_t raster = 0;
    qsizetype computed = 0;
    qsizetype rows = 0;
};
std::optional<OtherRaster> betterRaster(const ChannelList& list, qsizetype offRaster,
                                        const RadioSettings& radio, const QString& separator);

// When most rows of the list fall off the raster but the mode's other raster takes more of them:
// "Mit --raster 12.5 ließen sich 162 von 163 Kanälen rechnen." Else an empty text.
// offRaster counts the rows left out for the raster alone.
QString otherRasterHint(const ChannelList& list, qsizetype offRaster, const RadioSettings& radio,
                        const QString& separator);

// Why the list makes no book with these settings, as the command line and the window say it:
// "Die Kanalliste 'x' ergibt kein Kanalbuch: keine ihrer 2 Zeilen lässt sich rechnen; Zeile 1
// (DB0XX, 145.61): Rasterfehler: …." Empty when a row computes. offRaster counts the rows left
// out for the raster alone, for the other raster's hint.
QString noBookMessage(const QString& path, const ChannelList& list, const RadioSettings& radio,
                      const QString& separator, QString (*quote)(const QString&),
                      qsizetype& offRaster);

// A count with its noun as a message says it: "1 Kanal", "3 Kanälen".
QString counted(qsizetype count, const QString& one, const QString& many);

// "DB0XX, 145.61": the row's name and frequency as written, those it has, each through show
// (a message shortens them) when one is given.
QString nameAndFrequency(const ListedChannel& row, QString (*show)(const QString&) = nullptr);

// "Zeile 5 (DB0XX, 145.61) ausgelassen: Rasterfehler: ….": a row left out and why, its name
// and frequency as shown() shortens them.
QString leftOutText(const ListedChannel& row, const QString& problem);

// The shift of a relay item as the table shows it: "−0,6 MHz", or "keine".
QString shiftText(std::int32_t relais);
