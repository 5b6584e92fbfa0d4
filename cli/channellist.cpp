#include "cli/channellist.h"

#include "cli/csv.h"
#include "cli/frequency.h"
#include "cli/output.h"
#include "cli/quoting.h"
#include "matrix/decode.h"
#include "matrix/radio.h"

#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>

#include <QStringTokenizer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

const QString kFrequency = QStringLiteral("Frequenz");
// The first columns of every CHIRP export, which tell it from other CSV.
const QStringList kChirpHeader = {QStringLiteral("Location"), QStringLiteral("Name"),
                                  QStringLiteral("Frequency"), QStringLiteral("Duplex"),
                                  QStringLiteral("Offset")};
const QString kTableFrequency = QStringLiteral("frequency_mhz");

QString lineName(int line) {
    return QStringLiteral("Zeile %1").arg(line);
}

[[noreturn]] void throwUnreadable(const QString& path, const QString& why) {
    throw inputError(
        QStringLiteral("Die Kanalliste %1 lässt sich nicht lesen: %2.").arg(quoted(path), why));
}

// A name for headings and tables: no control character, no blanks around it.
QString cleanName(QString name) {
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return name.trimmed();
}

// The frequency of a row, or the reason why it cannot be read.
void readFrequency(ListedChannel& row, const QString& text, const QString& separator) {
    row.frequencyText = text.trimmed();
    try {
        row.hz = parseMhz(text, separator, kFrequency);
    } catch (const CommandLineError& error) {
        row.problem = error.message();
    }
}

// The relay item of a shift below the receive frequency, in Hz; nullopt for one the radios
// cannot do.
std::optional<std::int32_t> relaisOfShift(std::int64_t hz) {
    for (std::size_t index = 0; index < radio::kShifts.size(); ++index)
        if (radio::kShifts[index].hz == hz)
            return static_cast<std::int32_t>(index + 1);
    return std::nullopt;
}

// A shift in MHz as the radios' shifts are written: "1,6", "0,125".
QString shiftMhzText(std::int64_t hz) {
    QString text = formatMhz(std::abs(hz), QStringLiteral(","));
    while (text.endsWith(u'0') && !text.endsWith(QStringLiteral(",0")))
        text.chop(1);
    return hz < 0 ? QStringLiteral("−") + text : text;
}

// "−0,6, −4,6, −9,8 oder −7,6 MHz"
QString shiftsTheRadiosDo() {
    QStringList shifts;
    for (const radio::Shift& shift : radio::kShifts)
        shifts.append(shiftMhzText(-shift.hz));
    const QString last = shifts.takeLast();
    return shifts.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last +
           QStringLiteral(" MHz");
}

// A shift downwards by offset MHz: the relay item, or the row's problem.
void readDownShift(ListedChannel& row, const QString& offset) {
    try {
        const std::int64_t hz = parseMhz(offset, QStringLiteral("."), QStringLiteral("Offset"));
        if (hz == 0) {
            row.relais = 0;
            return;
        }
        if (const auto relais = relaisOfShift(hz)) {
            row.relais = *relais;
            return;
        }
        row.problem = QStringLiteral("eine Ablage von %1 MHz kann das Gerät nicht (nur %2)")
                          .arg(shiftMhzText(-hz), shiftsTheRadiosDo());
    } catch (const CommandLineError& error) {
        row.problem = error.message();
    }
}

// CHIRP's Duplex and Offset: "" is simplex, "-" a repeater the set transmits below; the set
// can do neither a shift upwards nor a transmit frequency of its own.
void readChirpDuplex(ListedChannel& row, const QString& duplex, const QString& offset) {
    const QString mode = duplex.trimmed().toLower();
    if (mode.isEmpty())
        row.relais = 0;
    else if (mode == u"-")
        readDownShift(row, offset);
    else if (mode == u"+")
        row.problem = QStringLiteral("Duplex \"+\": das Gerät sendet nur unterhalb der "
                                     "Empfangsfrequenz");
    else if (mode == u"split")
        row.problem = QStringLiteral("Duplex \"split\": eine eigene Sendefrequenz kann das Gerät "
                                     "nicht");
    else if (mode == u"off")
        row.problem = QStringLiteral("Duplex \"off\": ein Kanal nur zum Empfang ist mit dem "
                                     "Kodiersockel nicht zu machen");
    else
        row.problem = QStringLiteral("Duplex %1 ist weder leer (simplex) noch \"-\" (Relais)")
                          .arg(quoted(duplex));
}

// The shift_mhz column of a table: "" none, "-0.6" and the like.
void readTableShift(ListedChannel& row, const QString& shift) {
    const QString text = shift.trimmed();
    if (text.isEmpty()) {
        row.relais = 0;
        return;
    }
    if (!text.startsWith(u'-')) {
        row.problem = QStringLiteral("shift_mhz %1: das Gerät sendet nur unterhalb der "
                                     "Empfangsfrequenz")
                          .arg(quoted(shift));
        return;
    }
    readDownShift(row, text.mid(1));
}

qsizetype column(const QStringList& header, const QString& name) {
    return header.indexOf(name);
}

QString fieldAt(const QStringList& fields, qsizetype index) {
    return index >= 0 ? fields.value(index) : QString();
}

// A row of a CSV list with its place and name; the caller reads the rest.
ListedChannel csvRow(const CsvRecord& record, qsizetype nameColumn) {
    ListedChannel row;
    row.line = record.line;
    row.where = lineName(record.line);
    row.name = cleanName(fieldAt(record.fields, nameColumn));
    return row;
}

QString missingFields(const CsvRecord& record, const QStringList& header) {
    return QStringLiteral("die Zeile hat %1 statt %2 Felder")
        .arg(record.fields.size())
        .arg(header.size());
}

std::vector<ListedChannel> chirpRows(const std::vector<CsvRecord>& records) {
    const QStringList& header = records.front().fields;
    const qsizetype name = column(header, QStringLiteral("Name"));
    const qsizetype frequency = column(header, QStringLiteral("Frequency"));
    const qsizetype duplex = column(header, QStringLiteral("Duplex"));
    const qsizetype offset = column(header, QStringLiteral("Offset"));
    std::vector<ListedChannel> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        ListedChannel row = csvRow(record, name);
        if (record.fields.size() < header.size()) {
            row.problem = missingFields(record, header);
        } else {
            readFrequency(row, record.fields.at(frequency), QStringLiteral("."));
            if (row.problem.isEmpty())
                readChirpDuplex(row, record.fields.at(duplex), record.fields.at(offset));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ListedChannel> tableRows(const std::vector<CsvRecord>& records) {
    const QStringList& header = records.front().fields;
    const qsizetype frequency = column(header, kTableFrequency);
    const qsizetype name = column(header, QStringLiteral("name"));
    const qsizetype shift = column(header, QStringLiteral("shift_mhz"));
    const qsizetype leftOut = column(header, QStringLiteral("left_out"));
    std::vector<ListedChannel> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        ListedChannel row = csvRow(record, name);
        if (record.fields.size() <= std::max(frequency, shift)) {
            row.problem = missingFields(record, header);
        } else {
            readFrequency(row, record.fields.at(frequency), QStringLiteral("."));
            // A row the table left out has no shift to read: it stays left out.
            const QString reason = fieldAt(record.fields, leftOut);
            if (!reason.isEmpty())
                row.problem = QStringLiteral("in der Tabelle ausgelassen: ") + reason;
            else if (row.problem.isEmpty() && shift >= 0)
                readTableShift(row, record.fields.at(shift));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ListedChannel> plainRows(const QString& text, const QString& separator) {
    std::vector<ListedChannel> rows;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        ListedChannel row;
        row.line = static_cast<int>(i + 1);
        row.where = lineName(row.line);
        qsizetype blank = 0;
        while (blank < line.size() && !line.at(blank).isSpace())
            ++blank;
        row.name = cleanName(line.mid(blank));
        readFrequency(row, line.left(blank), separator);
        rows.push_back(std::move(row));
    }
    return rows;
}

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

// The file's text; throws for a file that cannot be read or holds no UTF-8 text.
QString readText(const QString& path) {
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throwUnreadable(path, readReason(path, errno));
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throwUnreadable(path, readReason(path, errno));
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains('\0'))
            throwUnreadable(path, QStringLiteral("Zeile %1 enthält ein Nullbyte; das ist keine "
                                                 "Textdatei")
                                      .arg(i + 1));
        if (!QUtf8StringView(lines.at(i)).isValidUtf8())
            throwUnreadable(path, QStringLiteral("Zeile %1 ist kein UTF-8-Text").arg(i + 1));
    }
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) // the byte order mark some programs write first
        text.remove(0, 1);
    return text;
}

ListFormat formatOf(const QString& text) {
    for (const QStringView line : QStringTokenizer(text, u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(kChirpHeader.join(u',')))
            return ListFormat::Chirp;
        return trimmed.split(u',').contains(kTableFrequency) ? ListFormat::TableCsv
                                                             : ListFormat::Plain;
    }
    return ListFormat::Plain;
}

} // namespace

ChannelList readChannelList(const QString& path, const QString& separator) {
    const QString text = readText(path);
    ChannelList list;
    list.format = formatOf(text);
    if (list.format == ListFormat::Plain) {
        list.rows = plainRows(text, separator);
    } else {
        std::vector<CsvRecord> records;
        CsvProblem problem;
        if (!readCsvRecords(text, records, problem))
            throwUnreadable(path,
                            QStringLiteral("Zeile %1: %2").arg(problem.line).arg(problem.reason));
        list.rows = list.format == ListFormat::Chirp ? chirpRows(records) : tableRows(records);
        if (list.rows.empty())
            throw inputError(QStringLiteral("Die Kanalliste %1 enthält keinen Kanal: nach der "
                                            "Kopfzeile (Zeile %2) folgt keine Zeile.")
                                 .arg(quoted(path))
                                 .arg(records.front().line));
    }
    if (list.rows.empty())
        throw inputError(QStringLiteral("Die Kanalliste %1 enthält keinen Kanal: jede Zeile ist "
                                        "leer oder ein Kommentar.")
                             .arg(quoted(path)));
    const bool anyFrequency = std::any_of(list.rows.begin(), list.rows.end(),
                                          [](const ListedChannel& row) { return row.hz >= 0; });
    if (!anyFrequency)
        throwUnreadable(path, QStringLiteral("in keiner Zeile steht eine Frequenz, die sich "
                                             "lesen lässt; %1: %2")
                                  .arg(list.rows.front().where, list.rows.front().problem));
    return list;
}

ChannelList channelsFromArguments(const QStringList& frequencies, const QString& separator) {
    ChannelList list;
    list.format = ListFormat::Arguments;
    for (qsizetype i = 0; i < frequencies.size(); ++i) {
        ListedChannel row;
        row.line = static_cast<int>(i + 1);
        row.where = QStringLiteral("Angabe %1").arg(row.line);
        readFrequency(row, frequencies.at(i), separator);
        list.rows.push_back(std::move(row));
    }
    return list;
}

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
        return channel;
    }
    channel.input = channelInput(radio.Modus, radio.Raster, radio.ZF,
                                 row.relais.value_or(radio.Relais), typed, separator.toStdString());
    try {
        channel.result = ComputeMatrix(channel.input);
    } catch (const MatrixError& error) {
        channel.problem = safeMessage(QString::fromUtf8(error.what()));
        return channel;
    }
    if (channel.result.RasterError)
        channel.problem = rasterError;
    return channel;
}

void reportLeftOut(const ListedChannel& row, const QString& problem) {
    QStringList what;
    if (!row.name.isEmpty())
        what.append(shown(row.name));
    if (!row.frequencyText.isEmpty())
        what.append(shown(row.frequencyText));
    const QString detail =
        what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what.join(QStringLiteral(", ")));
    const QString end = problem.endsWith(u'.') ? QString() : QStringLiteral(".");
    writeErr(QStringLiteral("%1%2 ausgelassen: %3%4\n").arg(row.where, detail, problem, end));
}

QString shiftText(std::int32_t relais) {
    if (const radio::Shift* shift = radio::shift(relais))
        return toQString(shift->mhzText);
    return relais < 1 ? QStringLiteral("keine") : QStringLiteral("Nr. %1").arg(relais);
}
