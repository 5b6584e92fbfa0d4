/*
 * Turns the bytes of a channel list into rows, each with a frequency and a relay item or with the
 * reason it cannot be used. readListBytes decodes the bytes to text with LF line ends, checks the
 * limits and lets the first line with content choose the format; then plainRows, chirpRows or
 * tableRows fills the shared ListReading. A fault in one row stays in that row's problem and the
 * reading goes on. A fault of the whole list goes through fail, which drops the rows.
 */
#include "plan/listreader.h"

#include "matrix/radio.h"
#include "plan/csv.h"
#include "plan/numbers.h"
#include "plan/quoting.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUtf8StringView>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kSaveAsUtf8 = QStringLiteral(
    "Bitte die Liste als UTF-8 speichern (LibreOffice: Speichern unter, Filtereinstellungen "
    "bearbeiten, Zeichensatz Unicode (UTF-8); Windows-Editor: Speichern unter, Codierung UTF-8)");

// The columns of a CHIRP list (lower case, as compared), and those it cannot do without.
const QStringList kChirpColumns = {
    QStringLiteral("location"),     QStringLiteral("name"),       QStringLiteral("frequency"),
    QStringLiteral("duplex"),       QStringLiteral("offset"),     QStringLiteral("tone"),
    QStringLiteral("rtonefreq"),    QStringLiteral("ctonefreq"),  QStringLiteral("dtcscode"),
    QStringLiteral("dtcspolarity"), QStringLiteral("rxdtcscode"), QStringLiteral("crossmode"),
    QStringLiteral("mode"),         QStringLiteral("tstep"),      QStringLiteral("skip"),
    QStringLiteral("power"),        QStringLiteral("comment"),    QStringLiteral("urcall"),
    QStringLiteral("rpt1call"),     QStringLiteral("rpt2call"),   QStringLiteral("dvcode")};
// Written as the message shows them; headerOf lowers them before it compares.
const QStringList kChirpRequired = {QStringLiteral("Location"), QStringLiteral("Frequency")};
const QString kTableFrequency = QStringLiteral("frequency_mhz");

QString lineName(int line) {
    return QStringLiteral("Zeile %1").arg(line);
}

// A name for headings and tables: no control character, no blanks around it.
QString cleanName(QString name) {
    // Control characters become blanks before the trimming, so a tab or line break at either end
    // goes too, and one inside a quoted name cannot break a table.
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return name.trimmed();
}

// ASCII digits only, without sign or point, and an empty text is no number.
bool isWholeNumber(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number in MHz, or the reason it is none: noun names what it should have been.
std::optional<std::int64_t> readMhzField(const QString& text, const QString& separator,
                                         const QString& what, const QString& noun,
                                         QString& reason) {
    // The reason is set only on failure. It carries no full stop because callers put it into
    // longer sentences.
    const DecimalReading reading = readMhz(text, separator);
    switch (reading.problem) {
    case DecimalProblem::None:
        return reading.value;
    case DecimalProblem::AboveHighestMhz:
        reason = QStringLiteral("%1: %2 liegt über 500 MHz, dem Ende des MHz-Feldes")
                     .arg(what, quoted(text.trimmed()));
        return std::nullopt;
    case DecimalProblem::NotANumber:
        reason = QStringLiteral("%1: %2 ist %3").arg(what, quoted(text.trimmed()), noun);
        return std::nullopt;
    case DecimalProblem::TwoSeparators:
        reason =
            QStringLiteral("%1: %2 hat zwei Dezimaltrennzeichen").arg(what, quoted(text.trimmed()));
        return std::nullopt;
    case DecimalProblem::TooManyDecimals:
        reason = QStringLiteral("%1: %2 hat mehr als sechs Nachkommastellen; feiner als 1 Hz "
                                "geht es nicht")
                     .arg(what, quoted(text.trimmed()));
        return std::nullopt;
    case DecimalProblem::TooLarge:
        // The one case without its own return: it leaves the switch for the ending below, so the
        // function returns whatever the value.
        break;
    }
    reason = QStringLiteral("%1: %2 ist viel zu groß").arg(what, quoted(text.trimmed()));
    return std::nullopt;
}

// The relay item of a shift below the receive frequency, in Hz; nullopt for one the radios
// cannot do.
std::optional<std::int32_t> relaisOfShift(std::int64_t hz) {
    // The match is exact to the Hz. The item is the index plus one because 0 stands for simplex,
    // so the order of kShifts fixes the item numbers.
    for (std::size_t index = 0; index < radio::kShifts.size(); ++index)
        if (radio::kShifts[index].hz == hz)
            return static_cast<std::int32_t>(index + 1);
    return std::nullopt;
}

// A shift in MHz as the radios' shifts are written: "1,6", "0,125".
QString shiftMhzText(std::int64_t hz) {
    // The size is formatted without its sign and a typographic minus put in front. Trailing zeros
    // go, but one digit stays after the comma: "1,600" becomes "1,6" and "4,000" becomes "4,0".
    QString text = formatMhz(std::abs(hz), QStringLiteral(","));
    while (text.endsWith(u'0') && !text.endsWith(QStringLiteral(",0")))
        text.chop(1);
    return hz < 0 ? QStringLiteral("−") + text : text;
}

// "−0,6, −4,6, −9,8 oder −7,6 MHz"
QString shiftsTheRadiosDo() {
    // The list is built from the table the lookup uses, so the message names just the shifts
    // relaisOfShift accepts. takeLast needs the table to hold at least one.
    QStringList shifts;
    for (const radio::Shift& shift : radio::kShifts)
        shifts.append(shiftMhzText(-shift.hz));
    const QString last = shifts.takeLast();
    return shifts.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last +
           QStringLiteral(" MHz");
}

// A shift of hz below the receive frequency: simplex for 0, the relay item, or the problem.
void takeDownShift(ListedChannel& row, std::int64_t hz) {
    // hz counts downwards, so 600000 means 0.6 MHz below the receive frequency. The callers pass
    // zero or more; the message below negates it to show the direction.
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
}

// An offset as CHIRP writes it, "0.600000"; empty counts as 0. Nullopt with the row's problem
// for one that cannot be read.
std::optional<std::int64_t> readOffset(ListedChannel& row, const QString& offset,
                                       const QString& duplex) {
    const QString text = offset.trimmed();
    if (text.isEmpty())
        return 0;
    // readDecimal knows no sign and would call "-0.6" no number, so the minus is caught here,
    // where the message can say what is wrong with it.
    if (text.startsWith(u'-')) {
        row.problem = QStringLiteral("Offset %1 ist negativ; zu Duplex %2 gehört die Ablage ohne "
                                     "Vorzeichen")
                          .arg(quoted(text), quoted(duplex));
        return std::nullopt;
    }
    QString reason;
    // CHIRP writes a point whatever the locale, so the caller's separator is not used here, and
    // "0,6" is refused as no number.
    const auto hz = readMhzField(text, QStringLiteral("."), QStringLiteral("Offset"),
                                 QStringLiteral("keine Ablage in MHz (etwa 0.600000)"), reason);
    if (!hz)
        row.problem = reason;
    return hz;
}

// CHIRP's Duplex and Offset: "" is simplex; "-" a repeater the set transmits below, by Offset;
// "+" only with Offset 0 (simplex); "split" carries the transmit frequency in Offset; "off"
// receives only.
void readChirpDuplex(ListedChannel& row, const QString& duplexText, const QString& offset) {
    const QString duplex = duplexText.trimmed();
    // Lower case serves the comparison only; the messages quote the text as it was written.
    const QString mode = duplex.toLower();
    // The Offset is not looked at here, so a value left over in that column does no harm to a
    // simplex row.
    if (mode.isEmpty()) {
        row.relais = 0;
    } else if (mode == u"-") {
        if (const auto hz = readOffset(row, offset, duplex))
            takeDownShift(row, *hz);
    } else if (mode == u"+") {
        // An empty Offset reads as 0, so "+" without one is simplex like "+" with "0.000000".
        if (const auto hz = readOffset(row, offset, duplex)) {
            if (*hz == 0)
                row.relais = 0;
            else
                row.problem = QStringLiteral("Duplex \"+\": das Gerät sendet nur unterhalb der "
                                             "Empfangsfrequenz");
        }
    } else if (mode == u"split") {
        QString reason;
        const auto tx =
            readMhzField(offset, QStringLiteral("."), QStringLiteral("Offset"),
                         QStringLiteral("keine Sendefrequenz in MHz (etwa 145.0)"), reason);
        if (!tx) {
            row.problem = QStringLiteral("Duplex \"split\": ") + reason;
            return;
        }
        // This needs row.hz already read, which chirpRows sees to by calling only for a row
        // without a problem. Equal frequencies pass and give a shift of 0, so simplex.
        if (*tx > row.hz) {
            row.problem = QStringLiteral("Duplex \"split\" mit der Sendefrequenz %1 MHz: das "
                                         "Gerät sendet nur unterhalb der Empfangsfrequenz")
                              .arg(formatMhz(*tx, QStringLiteral(",")));
            return;
        }
        // Receiving on 145.6 MHz and transmitting on 145.0 MHz gives 600000 Hz downwards.
        takeDownShift(row, row.hz - *tx);
        // takeDownShift words its problem by the shift, which a split row does not contain, so the
        // transmit frequency the user wrote is put in front.
        if (!row.problem.isEmpty())
            row.problem = QStringLiteral("Duplex \"split\" mit der Sendefrequenz %1 MHz: %2")
                              .arg(formatMhz(*tx, QStringLiteral(",")), row.problem);
    } else if (mode == u"off") {
        row.problem = QStringLiteral("Duplex \"off\": ein Kanal nur zum Empfang ist mit dem "
                                     "Kodiersockel nicht zu machen");
    } else {
        row.problem = QStringLiteral("Duplex %1 ist keiner von CHIRPs Werten (leer, \"-\", \"+\", "
                                     "\"split\", \"off\")")
                          .arg(quoted(duplex));
    }
}

// CHIRP's Mode: these radios are FM sets.
void readChirpMode(ListedChannel& row, const QString& modeText) {
    const QString mode = modeText.trimmed();
    const QString upper = mode.toUpper();
    // An empty Mode counts as FM, so a list that leaves the field blank is not refused.
    if (mode.isEmpty() || upper == u"FM" || upper == u"NFM")
        return;
    row.problem =
        QStringLiteral("Mode %1: das Gerät ist ein FM-Gerät (nur FM und NFM)").arg(quoted(mode));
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
    QString reason;
    // The minus is cut off because the reader takes no sign: "-0.6" is read as "0.6", and
    // takeDownShift gets 600000.
    const auto hz = readMhzField(text.mid(1), QStringLiteral("."), QStringLiteral("shift_mhz"),
                                 QStringLiteral("keine Ablage in MHz (etwa -0.6)"), reason);
    if (hz)
        takeDownShift(row, *hz);
    else
        row.problem = reason;
}

// indexOf gives -1 for a column the header lacks, and value gives an empty text past the end. An
// optional column that is absent thus reads like an empty field.
QString fieldAt(const QStringList& fields, qsizetype index) {
    return index >= 0 ? fields.value(index) : QString();
}

// Spreadsheets write an empty row as ",,,". The CSV reader makes a record of it, so it has to be
// recognised here.
bool onlySeparators(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

ListedChannel csvRow(const CsvRecord& record) {
    ListedChannel row;
    row.line = record.line;
    row.where = lineName(record.line);
    return row;
}

QString fieldCount(const CsvRecord& record, qsizetype wanted) {
    return QStringLiteral("die Zeile hat %1 statt %2 Felder").arg(record.fields.size()).arg(wanted);
}

// Lower case and without blanks, to find a column by its name.
QStringList columnNames(const QStringList& header) {
    QStringList names;
    for (const QString& field : header) {
        QString name = field.trimmed();
        // The CSV reader has already taken the quotes off, but headerOf also passes the pieces of
        // a plain split at semicolons, which still have theirs.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2).trimmed();
        names.append(name.toLower());
    }
    return names;
}

qsizetype chirpColumnsIn(const QStringList& names) {
    return std::count_if(names.begin(), names.end(),
                         [](const QString& name) { return kChirpColumns.contains(name); });
}

// True for the frequency of an empty memory: none, or 0 MHz. CHIRP skips such rows.
bool emptyMemory(const QString& frequency, const QString& separator) {
    // Text that cannot be read is not taken for an empty memory, so such a row is kept and gets
    // its problem instead of vanishing.
    const QString text = frequency.trimmed();
    if (text.isEmpty())
        return true;
    const DecimalReading reading = readDecimal(text, separator, kMhzDecimals);
    return reading.problem == DecimalProblem::None && reading.value == 0;
}

void chirpRows(const std::vector<CsvRecord>& records, std::size_t first, QChar delimiter,
               ListReading& reading) {
    // Columns are found by name, so their order in the file does not matter and unknown ones are
    // passed over.
    const QStringList header = columnNames(records.at(first).fields);
    const qsizetype columns = header.size();
    const qsizetype location = header.indexOf(QStringLiteral("location"));
    const qsizetype name = header.indexOf(QStringLiteral("name"));
    const qsizetype frequency = header.indexOf(QStringLiteral("frequency"));
    const qsizetype duplex = header.indexOf(QStringLiteral("duplex"));
    const qsizetype offset = header.indexOf(QStringLiteral("offset"));
    const qsizetype mode = header.indexOf(QStringLiteral("mode"));
    if (location < 0 || frequency < 0)
        return; // the header was checked for both
    for (std::size_t i = first + 1; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        if (onlySeparators(record)) {
            // The count lets readListBytes tell a list of empty memories from one that ends at its
            // header.
            ++reading.skipped;
            continue;
        }
        ListedChannel row = csvRow(record);
        QStringList fields = record.fields;
        // Location, name and frequency text are taken before any check, so that a row left out can
        // still be named in a message.
        row.location = fieldAt(fields, location).trimmed();
        row.name = cleanName(fieldAt(fields, name));
        row.frequencyText = fieldAt(fields, frequency).trimmed();
        // Spreadsheets leave out a tab-separated row's empty last fields, as CHIRP knows.
        if (fields.size() < columns && delimiter == u'\t')
            fields.resize(columns);
        // A row longer than the header may be one whose name held an unquoted separator, with
        // every column after it shifted: safer left out than read wrong.
        if (fields.size() < columns) {
            row.problem = fieldCount(record, columns);
        } else if (fields.size() > columns) {
            row.problem = fieldCount(record, columns) +
                          QStringLiteral(" (ein Trennzeichen im Namen ohne Anführungszeichen?)");
        } else if (emptyMemory(fields.at(frequency), QStringLiteral("."))) {
            ++reading.skipped; // an empty memory, as CHIRP writes and skips them
            continue;
        } else if (!isWholeNumber(row.location)) {
            row.problem =
                QStringLiteral("Location %1 ist keine Speichernummer").arg(quoted(row.location));
        } else {
            // From here each step runs only while the row has no problem. The first reason is
            // therefore the one kept, and the duplex step can rely on row.hz.
            readRowFrequency(row, fields.at(frequency), QStringLiteral("."),
                             QStringLiteral("Frequency"));
            if (row.problem.isEmpty() && mode >= 0)
                readChirpMode(row, fields.at(mode));
            if (row.problem.isEmpty())
                readChirpDuplex(row, fieldAt(fields, duplex), fieldAt(fields, offset));
        }
        // Rows with a problem are kept too; the caller decides what to say about them.
        reading.rows.push_back(std::move(row));
    }
}

void tableRows(const std::vector<CsvRecord>& records, std::size_t first, ListReading& reading) {
    const QStringList header = columnNames(records.at(first).fields);
    const qsizetype frequency = header.indexOf(kTableFrequency);
    const qsizetype name = header.indexOf(QStringLiteral("name"));
    const qsizetype shift = header.indexOf(QStringLiteral("shift_mhz"));
    const qsizetype leftOut = header.indexOf(QStringLiteral("left_out"));
    if (frequency < 0)
        return; // the header was checked for it
    for (std::size_t i = first + 1; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        if (onlySeparators(record)) {
            ++reading.skipped;
            continue;
        }
        ListedChannel row = csvRow(record);
        row.name = cleanName(fieldAt(record.fields, name));
        row.frequencyText = fieldAt(record.fields, frequency).trimmed();
        // A row the table left out has no shift to read: it stays left out.
        const QString reason = withoutFullStop(fieldAt(record.fields, leftOut).trimmed());
        // Only the fields up to the later of the two columns must exist, which the at() calls
        // below depend on. With frequency at index 1 and shift at 3, four fields are enough.
        // Without a shift column its index is -1 and frequency alone counts.
        if (record.fields.size() <= std::max(frequency, shift)) {
            row.problem = fieldCount(record, header.size());
        } else if (!reason.isEmpty()) {
            // The frequency is still read so that the row has its hz. The table's own reason is
            // set afterwards and replaces any problem this reading left.
            if (!row.frequencyText.isEmpty())
                readRowFrequency(row, row.frequencyText, QStringLiteral("."),
                                 QStringLiteral("frequency_mhz"));
            row.problem = QStringLiteral("in der Tabelle ausgelassen: ") + reason;
        } else if (emptyMemory(record.fields.at(frequency), QStringLiteral("."))) {
            ++reading.skipped;
            continue;
        } else {
            readRowFrequency(row, record.fields.at(frequency), QStringLiteral("."),
                             QStringLiteral("frequency_mhz"));
            if (row.problem.isEmpty() && shift >= 0)
                readTableShift(row, record.fields.at(shift));
        }
        reading.rows.push_back(std::move(row));
    }
}

bool hasDecimalPoint(const QString& token, const QString& separator) {
    return token.contains(u'.') || token.contains(separator);
}

// A plain line: the frequency, with a decimal point ("145.6125 DB0XYZ"), or the memory
// number, a whole number, and the frequency after it ("1 145.6125 DB0XYZ"); a whole number
// alone on its line is that many MHz. A whole number followed by anything else could be
// either: the line is left out.
void plainRow(ListedChannel& row, const QString& line, const QString& separator) {
    // The line must hold at least one word, since the first is taken unchecked; plainRows has
    // dropped empty lines and turned other blanks into spaces.
    const QStringList tokens = line.split(QChar(u' '), Qt::SkipEmptyParts);
    const auto nameFrom = [&](qsizetype index) {
        QStringList rest = tokens.mid(index);
        return cleanName(rest.join(u' '));
    };
    const QString& first = tokens.at(0);
    // "145" alone is 145 MHz, while "145.6125 DB0XX" has a point in its first word. A first word
    // that is no number also comes here and gets its problem from readRowFrequency.
    if (!isWholeNumber(first) || tokens.size() == 1) {
        row.name = nameFrom(1);
        readRowFrequency(row, first, separator, QStringLiteral("Frequenz"));
        return;
    }
    const QString& second = tokens.at(1);
    // Anything but NotANumber counts as a frequency, even one with too many decimals. "7
    // 145.61251234" is thus told about its decimals and not asked whether 7 is a memory number.
    if (hasDecimalPoint(second, separator) &&
        readDecimal(second, separator, kMhzDecimals).problem != DecimalProblem::NotANumber) {
        row.location = first;
        row.name = nameFrom(2);
        readRowFrequency(row, second, separator, QStringLiteral("Frequenz"));
        return;
    }
    // "145 Club" ends here: 145 could be either, so hz is left unset and the words after it serve
    // as the name.
    row.name = nameFrom(1);
    row.frequencyText = first;
    row.problem = QStringLiteral("die Zeile beginnt mit der ganzen Zahl %1, und keine Frequenz "
                                 "mit Dezimaltrennzeichen folgt: Speichernummer oder Frequenz? "
                                 "Eine Frequenz in ganzen MHz bitte mit Nachkommastelle "
                                 "schreiben (etwa 145.0)")
                      .arg(quoted(first));
}

void plainRows(const QStringList& lines, const QString& separator, ListReading& reading) {
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // A "#" starts a comment anywhere in the line, so a name in a plain list cannot contain
        // one.
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        for (QChar& c : line) // tabs and other blanks part the line's words as spaces do
            if (c.isSpace())
                c = u' ';
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        ListedChannel row;
        // The number comes from the index in the file, so comments and empty lines count and the
        // message matches what an editor shows.
        row.line = static_cast<int>(i + 1);
        row.where = lineName(row.line);
        plainRow(row, line, separator);
        // A first line that looks like a table's header but names no CHIRP column.
        if (first && !row.problem.isEmpty() &&
            (line.contains(u',') || line.contains(u';') || lines.at(i).contains(u'\t')))
            row.problem = QStringLiteral("keine CHIRP-Kopfzeile erkannt (die Zeile nennt die "
                                         "Spalten Location und Frequency nicht), und als "
                                         "Textliste gelesen: ") +
                          row.problem;
        // Cleared after the first line with content, so the hint about a header is not repeated
        // for later rows.
        first = false;
        if (row.problem.isEmpty() && row.hz == 0) {
            ++reading.skipped; // 0 MHz: an empty memory, as in CHIRP
            continue;
        }
        reading.rows.push_back(std::move(row));
    }
}

// The line (from 1) that holds position at of the text.
int lineOf(const QString& text, qsizetype at) {
    // Counts the line feeds before the position, so one on the first line gives 0 + 1.
    return static_cast<int>(QStringView(text).left(at).count(u'\n')) + 1;
}

// The text of the bytes, any line end turned into LF; false with the reason for bytes that are
// no text in an encoding the lists are read in.
bool decodeText(const QByteArray& bytes, QString& text, QString& reason) {
    // The size is checked on the raw bytes, before anything is decoded or copied.
    if (bytes.size() > kMaxListBytes) {
        reason = QStringLiteral("die Datei ist größer als %1 MB; so lang ist keine Kanalliste")
                     .arg(kMaxListBytes / (1024 * 1024));
        return false;
    }
    const bool utf16le = bytes.startsWith("\xFF\xFE");
    if (utf16le || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // The two bytes of the byte order mark are cut off, so that they do not become part of the
        // first word or column name.
        text = decoder(QByteArrayView(bytes).sliced(2));
        // An odd number of bytes leaves half a code unit at the end. If no replacement character
        // shows where the decoding went wrong, the message speaks of the end of the file.
        if (decoder.hasError() || bytes.size() % 2 != 0) {
            const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
            reason = QStringLiteral("%1 ist kein gültiger UTF-16-Text. %2")
                         .arg(at >= 0 ? lineName(lineOf(text, at)) : QStringLiteral("Das Ende"),
                              kSaveAsUtf8);
            return false;
        }
    } else {
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        // Checked before the conversion, because fromUtf8 replaces bad bytes without reporting
        // them, and names would change unnoticed.
        if (!QUtf8StringView(body).isValidUtf8()) {
            // The line of the first byte that is no UTF-8: valid up to the line before it.
            int line = 1;
            qsizetype start = 0;
            // Cutting at CR and LF bytes cannot split a character, since these values do not occur
            // inside a UTF-8 sequence of several bytes. Each line can thus be checked alone, and
            // the first that fails leaves its number in line.
            while (start < body.size()) {
                qsizetype end = start;
                while (end < body.size() && body.at(end) != '\n' && body.at(end) != '\r')
                    ++end;
                if (!QUtf8StringView(body.mid(start, end - start)).isValidUtf8())
                    break;
                // CR LF is stepped over as one line end, or each line of such a file would count
                // twice.
                if (end + 1 < body.size() && body.at(end) == '\r' && body.at(end + 1) == '\n')
                    ++end;
                start = end + 1;
                ++line;
            }
            reason = QStringLiteral("Zeile %1 ist kein UTF-8-Text (vielleicht Windows-1252). %2")
                         .arg(line)
                         .arg(kSaveAsUtf8);
            return false;
        }
        text = QString::fromUtf8(body);
    }
    // The pair has to go first. Replacing single CRs first would turn each CR LF into two LF and
    // put every later line number out.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // UTF-16 text without a byte order mark passes as UTF-8 when it is plain ASCII, with a zero
    // byte beside each letter; this is where it is caught.
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0) {
        reason = QStringLiteral("Zeile %1 enthält ein Nullbyte; das ist keine Textdatei in UTF-8 "
                                "(UTF-16 wird nur mit Byte-Order-Mark erkannt)")
                     .arg(lineOf(text, nul));
        return false;
    }
    return true;
}

// The format a header line names, or the reason it names one that cannot be read.
struct Header {
    // The defaults stand for a line that names no known column, which makes the file a plain list.
    ListFormat format = ListFormat::Plain;
    QChar delimiter = u',';
    QString problem;
};

Header headerOf(const QString& line) {
    Header header;
    // One tab anywhere in the line decides for tabs, even if commas occur as well.
    header.delimiter = line.contains(u'\t') ? u'\t' : u',';
    std::vector<CsvRecord> records;
    CsvProblem ignored;
    QStringList names;
    // A line that is no valid CSV is no error yet: names stays empty and the line can still be the
    // first of a plain list.
    if (readCsvRecords(line, records, ignored, header.delimiter) && !records.empty())
        names = columnNames(records.front().fields);
    // Tested before CHIRP because a table may share column names with it, such as "name"; this one
    // column settles it.
    if (names.contains(kTableFrequency)) {
        header.format = ListFormat::TableCsv;
        return header;
    }
    // Two known names are asked for, so a plain line that happens to be the single word "name" is
    // not taken for a header.
    if (chirpColumnsIn(names) >= 2) {
        header.format = ListFormat::Chirp;
        QStringList missing;
        for (const QString& column : kChirpRequired)
            if (!names.contains(column.toLower()))
                missing.append(column);
        if (!missing.isEmpty())
            header.problem = QStringLiteral("die Kopfzeile einer CHIRP-Liste hat keine Spalte %1")
                                 .arg(missing.join(QStringLiteral(" und keine Spalte ")));
        return header;
    }
    // Tried last, only to give a helpful reason: a list parted by semicolons is recognised but
    // refused. The format set with it does not lead to chirpRows, since the problem ends the
    // reading first.
    const QStringList bySemicolon = columnNames(line.split(u';'));
    if (chirpColumnsIn(bySemicolon) >= 2 || bySemicolon.contains(kTableFrequency)) {
        header.format = ListFormat::Chirp;
        header.problem = QStringLiteral(
            "die Kopfzeile trennt ihre Spalten mit Semikolon; gelesen werden Listen mit Komma "
            "(CSV) oder Tabulator. Bitte mit Komma als Feldtrenner speichern");
    }
    return header;
}

} // namespace

QString withoutFullStop(QString reason) {
    // Takes off a whole run of stops, so "..." goes as well; the sentence around the reason brings
    // its own.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

void readRowFrequency(ListedChannel& row, const QString& text, const QString& separator,
                      const QString& what) {
    // Set before the parsing, so a row whose frequency is refused can still show what was written.
    row.frequencyText = text.trimmed();
    QString reason;
    // Sets either hz or the problem and leaves the other alone, so a problem from before is not
    // cleared by a good frequency.
    if (const auto hz = readMhzField(
            text, separator, what, QStringLiteral("keine Frequenz in MHz (etwa 145.6125)"), reason))
        row.hz = *hz;
    else
        row.problem = reason;
}

ListReading readListBytes(const QByteArray& bytes, const QString& separator) {
    ListReading reading;
    // Every early exit goes through here, so a failed reading has no rows. The format stays if the
    // header had already given one.
    const auto fail = [&](ListFailure failure, const QString& reason) {
        reading.failure = failure;
        reading.reason = withoutFullStop(reason);
        reading.rows.clear();
        return reading;
    };
    QString text;
    QString reason;
    if (!decodeText(bytes, text, reason))
        return fail(ListFailure::Unreadable, reason);
    QStringList lines = text.split(u'\n');
    if (lines.size() > kMaxListLines)
        return fail(ListFailure::Unreadable,
                    QStringLiteral("die Datei hat mehr als %1 Zeilen; so lang ist keine "
                                   "Kanalliste")
                        .arg(kMaxListLines));
    qsizetype headerLine = -1;
    // The loop goes on after the header is found because the length limit holds for each line of
    // the file.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).size() > kMaxListLineLength)
            return fail(ListFailure::Unreadable,
                        QStringLiteral("Zeile %1 ist länger als %2 Zeichen; so lang ist keine "
                                       "Zeile einer Kanalliste")
                            .arg(i + 1)
                            .arg(kMaxListLineLength));
        const QString trimmed = lines.at(i).trimmed();
        if (headerLine < 0 && !trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            headerLine = i;
    }
    if (headerLine < 0)
        return fail(ListFailure::NoChannel,
                    QStringLiteral("jede Zeile ist leer oder ein Kommentar"));

    const Header header = headerOf(lines.at(headerLine));
    reading.format = header.format;
    if (!header.problem.isEmpty())
        return fail(ListFailure::Unreadable,
                    QStringLiteral("Zeile %1: %2").arg(headerLine + 1).arg(header.problem));
    if (header.format == ListFormat::Plain) {
        plainRows(lines, separator, reading);
    } else {
        // The records from the header on; CHIRP writes "#" comments between rows and skips
        // them, as it skips blank lines.
        const QStringList fromHeader = lines.mid(headerLine);
        // Comments and blank lines are emptied, not removed. The CSV reader gives no record for an
        // empty line but still counts it, so the line numbers stay right.
        QStringList kept;
        for (const QString& line : fromHeader) {
            const QString trimmed = line.trimmed();
            kept.append(trimmed.isEmpty() || trimmed.startsWith(u'#') ? QString() : line);
        }
        std::vector<CsvRecord> records;
        CsvProblem problem;
        const int before = static_cast<int>(headerLine);
        if (!readCsvRecords(kept.join(u'\n'), records, problem, header.delimiter))
            return fail(
                ListFailure::Unreadable,
                QStringLiteral("Zeile %1: %2").arg(problem.line + before).arg(problem.reason));
        // Must come before the rows are made, because csvRow copies the line and builds the row's
        // "Zeile" text from it.
        for (CsvRecord& record : records)
            record.line += before;
        if (header.format == ListFormat::Chirp)
            chirpRows(records, 0, header.delimiter, reading);
        else
            tableRows(records, 0, reading);
        if (reading.rows.empty())
            return fail(ListFailure::NoChannel,
                        reading.skipped == 0
                            ? QStringLiteral("nach der Kopfzeile (Zeile %1) folgt keine Zeile")
                                  .arg(records.front().line)
                            : QStringLiteral("nach der Kopfzeile (Zeile %1) folgen nur leere "
                                             "Speicher")
                                  .arg(records.front().line));
    }
    // Only a plain list can still be empty here; the other formats have returned above with a
    // reason that names their header.
    if (reading.rows.empty())
        return fail(ListFailure::NoChannel,
                    QStringLiteral("jede Zeile ist leer, ein Kommentar oder ein leerer Speicher "
                                   "(0 MHz)"));
    // One row with a frequency is enough for the list to count as read, even if that row has a
    // problem such as a shift the radios cannot do.
    const bool anyFrequency = std::any_of(reading.rows.begin(), reading.rows.end(),
                                          [](const ListedChannel& row) { return row.hz >= 0; });
    // The first row's problem stands for all of them, so that the message shows a concrete line to
    // look at.
    if (!anyFrequency)
        return fail(ListFailure::Unreadable,
                    QStringLiteral("in keiner Zeile steht eine Frequenz, die sich lesen lässt; "
                                   "%1: %2")
                        .arg(reading.rows.front().where, reading.rows.front().problem));
    return reading;
}
