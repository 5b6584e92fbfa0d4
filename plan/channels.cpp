/*
 * Turns a channel list, read from a file or given as arguments, into rows, runs the matrix
 * calculation on a row, and words the German messages about what failed. Reading and calculating
 * report trouble as text in the returned struct: an empty problem means the row was computed, and
 * a row that already carries one is never calculated. The raster hint and the message for a list
 * without a usable row both recalculate the rows through the same function, so they judge a row
 * exactly as the calculation does.
 */
#include "plan/channels.h"

#include "matrix/decode.h"
#include "matrix/radio.h"
#include "plan/numbers.h"
#include "plan/quoting.h"
#include "plan/radionames.h"
#include "plan/savefile.h" // systemReason()

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

// The directory and existence tests come before errno, because errno can be 0 or belong to another
// cause when the open failed.
QString readReason(const QString& path, int error) {
    const QFileInfo file(path);
    if (file.isDir())
        return systemReason(EISDIR);
    // Asked of the file itself: Windows reports a failed open without errno.
    if (!file.exists())
        return QStringLiteral("Die Datei gibt es nicht");
    switch (error) {
    case ENOENT:
        return QStringLiteral("Die Datei gibt es nicht");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung zum Lesen");
    default:
        return systemReason(error);
    }
}

// The file's bytes, at most one more than a list may hold; nothing and the reason for a file
// that cannot be read.
std::optional<QByteArray> readBytes(const QString& path, QString& reason) {
    QFile file(path);
    // Cleared so that a failure which sets no errno is not explained by a value left over from an
    // earlier call.
    errno = 0;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        reason = readReason(path, errno);
        return std::nullopt;
    }
    errno = 0;
    // The extra byte keeps an oversized list recognisable; cut to exactly kMaxListBytes it would
    // look like one that just fits.
    QByteArray bytes = file.read(kMaxListBytes + 1);
    // A failed read can return an empty array just as an empty file does; only error() tells them
    // apart.
    if (file.error() != QFileDevice::NoError) {
        reason = readReason(path, errno);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

ChannelFile readChannelFile(const QString& path, const std::optional<lists::ColumnChoice>& choice) {
    ChannelFile file;
    const std::optional<QByteArray> bytes = readBytes(path, file.reason);
    if (!bytes) {
        file.failure = ListFailure::Unreadable;
        return file;
    }
    ListReading reading = readListBytes(*bytes, choice);
    file.list = {reading.format, std::move(reading.rows), reading.readAs};
    file.failure = reading.failure;
    file.reason = reading.reason;
    file.preview = std::move(reading.preview);
    return file;
}

// Empty for a list that was read without failure. A ListFailure value without a case here would
// also end in the empty string and so pass as success.
QString channelFileMessage(const QString& path, const ChannelFile& file,
                           QString (*quote)(const QString&)) {
    switch (file.failure) {
    case ListFailure::None:
        break;
    case ListFailure::Unreadable:
    case ListFailure::UnknownColumns:
        // Both texts go into one arg() call, so a "%2" inside the path is not taken for a
        // placeholder.
        return QStringLiteral("Die Kanalliste %1 lässt sich nicht lesen: %2.")
            .arg(quote(path), file.reason);
    case ListFailure::NoChannel:
        return QStringLiteral("Die Kanalliste %1 enthält keinen Kanal: %2.")
            .arg(quote(path), file.reason);
    }
    return QString();
}

ChannelList channelsFromArguments(const QStringList& frequencies, const QString& separator) {
    ChannelList list;
    list.format = ListFormat::Arguments;
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        ListedChannel row;
        row.line = static_cast<int>(i + 1);
        row.where = QStringLiteral("Angabe %1").arg(row.line);
        readRowFrequency(row, frequencies.at(i), separator, QStringLiteral("Frequenz"));
        // Checked only when reading found no problem, so that the first message is kept.
        if (row.problem.isEmpty() && row.hz == 0)
            row.problem = QStringLiteral("0 MHz ist kein Kanal, sondern ein leerer Speicher");
        list.rows.push_back(std::move(row));
    }
    return list;
}

// A row's own problem comes first, then the split into field entries, then ComputeMatrix.
// offRaster is set only for the two raster exits, which lets callers count them apart from other
// problems.
ComputedChannel computeChannel(const ListedChannel& row, const RadioSettings& radio,
                               const QString& separator) {
    ComputedChannel channel;
    if (!row.problem.isEmpty()) {
        channel.problem = row.problem;
        return channel;
    }
    const QString rasterError =
        QStringLiteral("Rasterfehler: %1 MHz liegt nicht im Raster %2")
            .arg(formatMhz(row.hz, QStringLiteral(",")), rasterName(radio.Modus, radio.Raster));
    const TypedFields typed = typedFields(radio.Modus, row.hz);
    if (typed.Problem != TypeProblem::None) {
        channel.problem = rasterError; // no field entry reaches it, so it lies on no raster
        channel.offRaster = true;
        return channel;
    }
    // A shift given in the row wins over the radio's setting, even when it is 0 for no shift.
    channel.input = channelInput(radio.Modus, radio.Raster, radio.ZF,
                                 row.relais.value_or(radio.Relais), typed, separator.toStdString());
    try {
        channel.result = ComputeMatrix(channel.input);
    } catch (const MatrixError& error) {
        channel.problem = withoutFullStop(safeMessage(QString::fromUtf8(error.what())));
        return channel;
    }
    // A raster error arrives as a normal result, not as an exception. For example, 145.0125 MHz in
    // mode 0 has the sub-MHz part 125, no multiple of the 200 that raster 1 needs.
    if (channel.result.RasterError) {
        channel.problem = rasterError;
        channel.offRaster = true;
    }
    return channel;
}

// Proposes the other raster only if more than half of the rows are off the present one and the
// other computes strictly more: 3 of 5 goes on to the count, 2 of 4 stops here.
std::optional<OtherRaster> betterRaster(const ChannelList& list, qsizetype offRaster,
                                        const RadioSettings& radio, const QString& separator) {
    const qsizetype rows = static_cast<qsizetype>(list.rows.size());
    if (offRaster * 2 <= rows || (radio.Raster != 0 && radio.Raster != 1))
        return std::nullopt;
    RadioSettings other = radio;
    other.Raster = 1 - radio.Raster;
    if (!radio::raster(other.Modus, other.Raster))
        return std::nullopt;
    qsizetype computed = 0;
    for (const ListedChannel& row : list.rows)
        if (computeChannel(row, other, separator).problem.isEmpty())
            ++computed;
    // Counted afresh because rows can also fail for reasons other than the raster, so the total
    // minus offRaster would be too high.
    qsizetype computedNow = 0;
    for (const ListedChannel& row : list.rows)
        if (computeChannel(row, radio, separator).problem.isEmpty())
            ++computedNow;
    if (computed <= computedNow)
        return std::nullopt;
    return OtherRaster{other.Raster, computed, rows};
}

QString otherRasterHint(const ChannelList& list, qsizetype offRaster, const RadioSettings& radio,
                        const QString& separator) {
    const std::optional<OtherRaster> other = betterRaster(list, offRaster, radio, separator);
    if (!other)
        return QString();
    // The pointer cannot be null here: betterRaster changes only the raster index and has looked
    // it up in the same mode.
    return QStringLiteral("Mit --raster %1 ließen sich %2 von %3 rechnen.")
        .arg(toQString(radio::raster(radio.Modus, other->raster)->optionName))
        .arg(other->computed)
        .arg(counted(other->rows, QStringLiteral("Kanal"), QStringLiteral("Kanälen")));
}

// Empty as soon as one row computes. offRaster then covers only the rows before it; it is the full
// count only when a message is returned.
QString noBookMessage(const QString& path, const ChannelList& list, const RadioSettings& radio,
                      const QString& separator, QString (*quote)(const QString&),
                      qsizetype& offRaster) {
    offRaster = 0;
    QString first;
    for (const ListedChannel& row : list.rows) {
        const ComputedChannel channel = computeChannel(row, radio, separator);
        if (channel.problem.isEmpty())
            return QString();
        offRaster += channel.offRaster ? 1 : 0;
        // Reuses leftOutText's sentence and depends on its wording: "Angabe 1 ausgelassen: X."
        // becomes "Angabe 1: X", without the full stop that the outer sentence adds.
        if (first.isEmpty())
            first = withoutFullStop(leftOutText(row, channel.problem))
                        .replace(QStringLiteral(" ausgelassen: "), QStringLiteral(": "));
    }
    const qsizetype rows = static_cast<qsizetype>(list.rows.size());
    return QStringLiteral("Die Kanalliste %1 ergibt kein Kanalbuch: %2; %3.")
        .arg(quote(path),
             rows == 1 ? QStringLiteral("ihre eine Zeile lässt sich nicht rechnen")
                       : QStringLiteral("keine ihrer %1 Zeilen lässt sich rechnen").arg(rows),
             first);
}

// Zero takes the plural too; the caller supplies both forms in the case its sentence needs.
QString counted(qsizetype count, const QString& one, const QString& many) {
    return count == 1 ? QStringLiteral("1 %1").arg(one)
                      : QStringLiteral("%1 %2").arg(count).arg(many);
}

QString leftOutText(const ListedChannel& row, const QString& problem) {
    const QString what = nameAndFrequency(row, shown);
    const QString detail = what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what);
    return QStringLiteral("%1%2 ausgelassen: %3.").arg(row.where, detail, withoutFullStop(problem));
}

// Empty parts are skipped, so no stray comma appears; a null show leaves the texts as they are.
QString nameAndFrequency(const ListedChannel& row, QString (*show)(const QString&)) {
    QStringList parts;
    for (const QString* part : {&row.name, &row.frequencyText})
        if (!part->isEmpty())
            parts.append(show != nullptr ? show(*part) : *part);
    return parts.join(QStringLiteral(", "));
}

QString shiftText(std::int32_t relais) {
    if (const radio::Shift* shift = radio::shift(relais))
        return toQString(shift->mhzText);
    // Anything below 1 means no shift, while an index past the table is shown by number, such as
    // "Nr. 5".
    return relais < 1 ? QStringLiteral("keine") : QStringLiteral("Nr. %1").arg(relais);
}
