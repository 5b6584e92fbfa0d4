/*
 * Turns a frequency range or a channel list into a table with one row per channel. runTable reads
 * the options, then either hands over to runChannelTable for --channels or computes the rows of
 * the range itself. Both ways collect the computed rows in a vector first, build the complete text
 * as CSV or aligned columns, and pass it to writeOut in one call, so an error thrown while reading
 * or computing leaves no half table behind. Wrong usage is thrown as an error; the return value is
 * the exit status. Left-out rows of a list change that status, off-raster rows of a range do not.
 */
#include "cli/tablecommand.h"

#include "cli/channellist.h"
#include "cli/commandline.h"
#include "cli/output.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "plan/csv.h"
#include "plan/numbers.h"
#include "plan/pincounts.h"
#include "plan/quoting.h"

#include <algorithm>
#include <vector>

namespace {

// Enough for the whole MHz field on the finest raster (0 to 500 MHz in 5 kHz: 100001 rows).
constexpr std::int64_t kMaxRows = 200'000;
// Stands in the pin_symbols field of the CSV and in place of the codes in the text table. kHelp
// names the same word, so the two have to change together.
const QString kOffRaster = QStringLiteral("Rasterfehler");

// Repeats facts the code below decides: the row limit of kMaxRows, the column names of csvTable
// and csvChannels, and the exit statuses. A change there needs the same change here.
const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli table [Optionen] --from MHZ --to MHZ [--step KHZ]\n"
    "       diodenmatrix-cli table [Optionen] --channels LISTE\n"
    "\n"
    "Eine Kanalliste: für jeden Kanal von --from bis --to (beide in MHz, höchstens\n"
    "500) im Abstand --step (in kHz; Vorgabe: das gewählte Raster) die Frequenz,\n"
    "Sende- und Empfangscode, die Pinsymbole und wie viele Dioden an Pin 2 und an\n"
    "Pin 3 und wie viele Brücken an Pin 1 zu löten sind. Ein Kanal neben dem Raster\n"
    "steht als \"Rasterfehler\" in der Liste. Höchstens 200000 Zeilen.\n"
    "\n"
    "Mit --channels statt --from und --to stehen die Kanäle einer Liste in der\n"
    "Tabelle, wie book sie liest (diodenmatrix-cli book --help), mit Zeilennummer,\n"
    "Name und Ablage; eine Zeile, die sich nicht rechnen lässt, steht mit ihrem\n"
    "Grund als \"ausgelassen\" darin. Eine ganze Zahl vor der Frequenz einer Textliste\n"
    "(\"1 145.6125 DB0XYZ\") ist die Speichernummer; folgt einer ganzen Zahl am\n"
    "Zeilenanfang keine Frequenz mit Dezimaltrennzeichen, bleibt die Zeile\n"
    "ausgelassen (die Regel: book --help).\n"
    "\n"
    "Optionen:\n"
    "  --from MHZ       erster Kanal\n"
    "  --to MHZ         letzter Kanal (wird nur erreicht, wenn er auf einem Schritt\n"
    "                   liegt)\n"
    "  --step KHZ       Kanalabstand in kHz, etwa 12.5\n"
    "  --channels LISTE eine Kanalliste: Textliste, CHIRP-Liste, Tabelle aus Excel\n"
    "                   oder LibreOffice, Relaisliste, CSV von table --csv\n"
    "  --columns SPALTEN die Spalten einer Tabelle, deren Kopfzeile keine Frequenz\n"
    "                   nennt: etwa frequency=3,shift=4,name=2 (book --help)\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81,\n"
    "                   kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5, 20, 5, 6.25\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 bis 4 oder -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen (Vorgabe: das des Gebietsschemas); die\n"
    "                   CSV-Ausgabe schreibt Frequenzen immer mit Punkt\n"
    "  --csv            CSV nach RFC 4180 mit der Kopfzeile frequency_mhz,tx_code,\n"
    "                   rx_code,pin_symbols,diodes_pin2,diodes_pin3,bridges_pin1;\n"
    "                   mit --channels line,name,frequency_mhz,shift_mhz,tx_code,\n"
    "                   rx_code,pin_symbols,diodes_pin2,diodes_pin3,bridges_pin1,\n"
    "                   left_out\n"
    "  -h, --help       diese Hilfe\n"
    "\n"
    "Exit-Status: 0 Liste geschrieben, 1 mit --channels: Liste geschrieben, aber\n"
    "Zeilen ausgelassen (auch auf der Fehlerausgabe genannt), 2 falscher Aufruf,\n"
    "3 eine Frequenz oder Schrittweite, die sich nicht lesen oder verwenden lässt,\n"
    "oder eine Kanalliste, die sich nicht lesen lässt oder keinen Kanal enthält,\n"
    "4 Ausgabe nicht schreibbar.\n");

// One channel of a frequency range. A row starts as off the raster, so computeRow can return early
// with nothing but the frequency filled in; the codes and counts mean something only once
// offRaster is false.
struct Row {
    std::int64_t hz = 0;
    bool offRaster = true;
    QString tx, rx, pins;
    qsizetype diodesPin2 = 0, diodesPin3 = 0, bridgesPin1 = 0;
};

// Splits the frequency into the fields of the mode, computes the matrix from them and counts the
// parts in the resulting pin symbols. A frequency that fails at either of the first two steps is
// not an error: it comes back as an off-raster row, so the range keeps its full number of rows.
Row computeRow(std::int64_t hz, const RadioSettings& radio, const QString& separator) {
    Row row;
    row.hz = hz;
    const TypedFields typed = typedFields(radio.Modus, hz);
    if (typed.Problem != TypeProblem::None)
        return row; // no field entry reaches it, so it lies on no raster of the mode
    const TMatrixResult result = ComputeMatrix(channelInput(
        radio.Modus, radio.Raster, radio.ZF, radio.Relais, typed, separator.toStdString()));
    // The fields could be filled in, but the frequency does not lie on the chosen raster. The
    // codes of the result are not copied then.
    if (result.RasterError)
        return row;
    row.offRaster = false;
    row.tx = QString::fromStdString(result.TxCode);
    row.rx = QString::fromStdString(result.RxCode);
    row.pins = QString::fromStdString(result.PinSymbols);
    // The counts are taken from the same symbols that are printed, so the two cannot disagree
    // within a row.
    const PinCounts counts = countPins(row.pins);
    row.diodesPin2 = counts.diodesPin2.size();
    row.diodesPin3 = counts.diodesPin3.size();
    row.bridgesPin1 = counts.bridgesPin1.size();
    return row;
}

// The spacing used when --step is missing: that of the chosen raster in the chosen mode. The
// lookup gives null for a combination that has no raster, and with no spacing to fall back on the
// user is asked for --step.
std::int64_t defaultStepHz(const RadioSettings& radio) {
    if (const radio::Raster* raster = radio::raster(radio.Modus, radio.Raster))
        return raster->stepHz;
    throw usageError(
        QStringLiteral("--step fehlt, und Raster %1 hat keine Schrittweite.").arg(radio.Raster));
}

// Frequencies are written with a point whatever --separator says, so programs reading the CSV need
// not know the locale.
QString csvTable(const std::vector<Row>& rows) {
    QString text = csvRecord({QStringLiteral("frequency_mhz"), QStringLiteral("tx_code"),
                              QStringLiteral("rx_code"), QStringLiteral("pin_symbols"),
                              QStringLiteral("diodes_pin2"), QStringLiteral("diodes_pin3"),
                              QStringLiteral("bridges_pin1")});
    // Both branches write seven fields, matching the header. An off-raster row leaves the codes
    // and counts empty instead of writing 0, which would read as a channel that needs no diodes.
    for (const Row& row : rows) {
        const QString mhz = formatMhz(row.hz, QStringLiteral("."));
        if (row.offRaster)
            text +=
                csvRecord({mhz, QString(), QString(), kOffRaster, QString(), QString(), QString()});
        else
            text += csvRecord({mhz, row.tx, row.rx, row.pins, QString::number(row.diodesPin2),
                               QString::number(row.diodesPin3), QString::number(row.bridgesPin1)});
    }
    return text;
}

// Goes over the rows twice: the frequency column must be as wide as its longest entry, and that is
// known only after looking at them all. The header's 12 characters are the least width.
QString textTable(const std::vector<Row>& rows, const QString& separator) {
    const QString frequencyHeader = QStringLiteral("Frequenz MHz");
    qsizetype width = frequencyHeader.size();
    for (const Row& row : rows)
        width = std::max(width, formatMhz(row.hz, separator).size());
    const QString header[] = {QStringLiteral("TX"), QStringLiteral("RX"), QStringLiteral("Pins")};
    QString text = frequencyHeader.rightJustified(width) + QStringLiteral("  ");
    // Code columns are padded to kCodePins in the header alone. The rows insert their codes as
    // they are, so the columns line up as long as a code has that many characters.
    for (const QString& name : header)
        text += name.leftJustified(kCodePins) + QStringLiteral("  ");
    text += QStringLiteral("Dioden Pin 2  Dioden Pin 3  Brücken Pin 1\n");
    for (const Row& row : rows) {
        text += formatMhz(row.hz, separator).rightJustified(width) + QStringLiteral("  ");
        // The word takes the place of the remaining columns, and the line ends there.
        if (row.offRaster) {
            text += kOffRaster + u'\n';
            continue;
        }
        // The first arg call fills %1 to %3 together, the later ones the lowest number still left.
        // The widths 12, 12 and 13 are the lengths of "Dioden Pin 2", "Dioden Pin 3" and "Brücken
        // Pin 1", which puts the counts flush right under their titles.
        text += QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                    .arg(row.tx, row.rx, row.pins)
                    .arg(row.diodesPin2, 12)
                    .arg(row.diodesPin3, 12)
                    .arg(row.bridgesPin1, 13);
    }
    return text;
}

// A channel of a list with its computation.
struct ListRow {
    // The loops below unpack a ListRow as [row, channel], which goes by position: swapping the two
    // members would swap the names there.
    ListedChannel row;
    ComputedChannel channel;
};

// A negative hz marks a frequency that could not be read. The text from the list is shown then, so
// the user can find the entry.
QString listFrequency(const ListedChannel& row, const QString& separator) {
    return row.hz >= 0 ? formatMhz(row.hz, separator) : row.frequencyText;
}

// The shift as the CSV writes it, as --relais and shift_mhz read it: "-0.6", or "" for none.
QString shiftMhz(std::int32_t relais) {
    // The sign is added here, so the first option name has to be the bare number: "0.6" becomes
    // "-0.6". A value without a shift entry gives null and ends as the empty string.
    if (const radio::Shift* shift = radio::shift(relais))
        return u'-' + toQString(shift->optionNames[0]);
    return QString();
}

// Writes eleven fields for computed and left-out rows alike. The last one, left_out, holds the
// reason or is empty, so a reader can tell the two kinds apart by that field alone. Names go in
// uncut, unlike in the text table.
QString csvChannels(const std::vector<ListRow>& rows) {
    QString text =
        csvRecord({QStringLiteral("line"), QStringLiteral("name"), QStringLiteral("frequency_mhz"),
                   QStringLiteral("shift_mhz"), QStringLiteral("tx_code"),
                   QStringLiteral("rx_code"), QStringLiteral("pin_symbols"),
                   QStringLiteral("diodes_pin2"), QStringLiteral("diodes_pin3"),
                   QStringLiteral("bridges_pin1"), QStringLiteral("left_out")});
    for (const auto& [row, channel] : rows) {
        const QString line = QString::number(row.line);
        // The normalised frequency, or none for a row whose frequency cannot be read.
        const QString mhz = row.hz >= 0 ? formatMhz(row.hz, QStringLiteral(".")) : QString();
        // A left-out row keeps its line, name and, if readable, its frequency. The result of such
        // a channel is not looked at.
        if (!channel.problem.isEmpty()) {
            text += csvRecord({line, row.name, mhz, QString(), QString(), QString(), QString(),
                               QString(), QString(), QString(), channel.problem});
            continue;
        }
        const QString pins = QString::fromStdString(channel.result.PinSymbols);
        const PinCounts counts = countPins(pins);
        text += csvRecord({line, row.name, mhz, shiftMhz(channel.input.Relais),
                           QString::fromStdString(channel.result.TxCode),
                           QString::fromStdString(channel.result.RxCode), pins,
                           QString::number(counts.diodesPin2.size()),
                           QString::number(counts.diodesPin3.size()),
                           QString::number(counts.bridgesPin1.size()), QString()});
    }
    return text;
}

constexpr qsizetype kNameWidth = 20; // longer names end in "…"

// Measures the columns in a first pass and writes in a second. Both passes must form a cell by the
// same calls (nameOf, shown, listFrequency, shiftText); a cell measured one way and written
// another would push the columns behind it out of line.
QString textChannels(const std::vector<ListRow>& rows, const QString& separator) {
    const QString lineHeader = QStringLiteral("Zeile");
    const QString nameHeader = QStringLiteral("Name");
    const QString frequencyHeader = QStringLiteral("Frequenz MHz");
    const QString shiftHeader = QStringLiteral("Ablage");
    qsizetype lineWidth = lineHeader.size(), nameWidth = nameHeader.size(),
              frequencyWidth = frequencyHeader.size(), shiftWidth = shiftHeader.size();
    // The length is tested after shown(), on the text that really gets printed. A name of 25
    // characters keeps its first 19 and gets "…", which makes 20; one of exactly 20 stays whole.
    const auto nameOf = [](const ListedChannel& row) {
        const QString name = shown(row.name);
        return name.size() > kNameWidth ? name.left(kNameWidth - 1) + u'…' : name;
    };
    for (const auto& [row, channel] : rows) {
        lineWidth = std::max(lineWidth, QString::number(row.line).size());
        nameWidth = std::max(nameWidth, nameOf(row).size());
        frequencyWidth = std::max(frequencyWidth, shown(listFrequency(row, separator)).size());
        // Left-out rows print no shift, so they have no say in the width of that column.
        if (channel.problem.isEmpty())
            shiftWidth = std::max(shiftWidth, shiftText(channel.input.Relais).size());
    }
    QString text = lineHeader.rightJustified(lineWidth) + QStringLiteral("  ") +
                   nameHeader.leftJustified(nameWidth) + QStringLiteral("  ") +
                   frequencyHeader.rightJustified(frequencyWidth) + QStringLiteral("  ") +
                   shiftHeader.leftJustified(shiftWidth) + QStringLiteral("  ");
    for (const QString& name : {QStringLiteral("TX"), QStringLiteral("RX"), QStringLiteral("Pins")})
        text += name.leftJustified(kCodePins) + QStringLiteral("  ");
    text += QStringLiteral("Dioden Pin 2  Dioden Pin 3  Brücken Pin 1\n");
    for (const auto& [row, channel] : rows) {
        text += QString::number(row.line).rightJustified(lineWidth) + QStringLiteral("  ") +
                nameOf(row).leftJustified(nameWidth) + QStringLiteral("  ") +
                shown(listFrequency(row, separator)).rightJustified(frequencyWidth) +
                QStringLiteral("  ");
        // The reason begins where the shift column begins and runs on across the code and count
        // columns. It is neither cut nor measured, since nothing follows it on the line.
        if (!channel.problem.isEmpty()) {
            text += QStringLiteral("ausgelassen: ") + channel.problem + QStringLiteral(".\n");
            continue;
        }
        const QString pins = QString::fromStdString(channel.result.PinSymbols);
        const PinCounts counts = countPins(pins);
        text += shiftText(channel.input.Relais).leftJustified(shiftWidth) + QStringLiteral("  ") +
                QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                    .arg(QString::fromStdString(channel.result.TxCode),
                         QString::fromStdString(channel.result.RxCode), pins)
                    .arg(counts.diodesPin2.size(), 12)
                    .arg(counts.diodesPin3.size(), 12)
                    .arg(counts.bridgesPin1.size(), 13);
    }
    return text;
}

// Handles --channels: reads the list, computes every row, writes the table to standard output,
// then names the left-out rows on the error output. A row that cannot be computed does not stop
// the others.
int runChannelTable(const QCommandLineParser& parser, const QString& separator,
                    const RadioSettings& radio) {
    // The list itself says which channels to compute, so the options of a range are refused
    // instead of silently ignored. The first one set in this order is named: with --to and --step
    // the message speaks of --to.
    for (const char* range : {"from", "to", "step"})
        if (parser.isSet(QString::fromLatin1(range)))
            throw usageError(QStringLiteral("table nimmt --channels oder --from und --to, nicht "
                                            "beides; --%1 passt nicht zu --channels.")
                                 .arg(QString::fromLatin1(range)));
    const ChannelList list = readChannelList(parser);
    std::vector<ListRow> rows;
    rows.reserve(list.rows.size());
    bool leftOut = false;
    // Counted apart from leftOut because otherRasterHint wants the number of rows that missed the
    // raster, while the exit status asks only whether some row has a problem.
    qsizetype offRaster = 0;
    for (const ListedChannel& row : list.rows) {
        rows.push_back({row, computeChannel(row, radio, separator)});
        leftOut = leftOut || !rows.back().channel.problem.isEmpty();
        offRaster += rows.back().channel.offRaster ? 1 : 0;
    }
    // The table goes out and is flushed before the messages below, so on a terminal showing both
    // streams they follow the table. If the write fails, the exception skips them.
    writeOut(parser.isSet(QStringLiteral("csv")) ? csvChannels(rows)
                                                 : textChannels(rows, separator));
    for (const auto& [row, channel] : rows)
        if (!channel.problem.isEmpty())
            reportLeftOut(row, channel.problem);
    // An empty hint means there is nothing to suggest. The hint does not affect the exit status.
    if (const QString hint = otherRasterHint(list, offRaster, radio, separator); !hint.isEmpty())
        writeErr(hint + u'\n');
    // Status 1 of the help: the table is complete, but at least one row in it carries a reason
    // instead of codes. It is returned for whatever reason the row was left out.
    return leftOut ? kExitRasterError : kExitComputed;
}

} // namespace

// Checks the options from the general to the particular: stray arguments, then --channels, then
// what only makes sense without it. Numbers are read after that, so a wrong combination is
// reported before a wrong number.
int runTable(const QStringList& arguments) {
    QCommandLineParser parser;
    // When parseCommand returns false there is no table to write, and the command ends with the
    // status of success.
    if (!parseCommand(parser, arguments, true,
                      {{QStringLiteral("from"), QString(), QStringLiteral("MHZ")},
                       {QStringLiteral("to"), QString(), QStringLiteral("MHZ")},
                       {QStringLiteral("step"), QString(), QStringLiteral("KHZ")},
                       {QStringLiteral("csv"), QString()},
                       {QStringLiteral("channels"), QString(), QStringLiteral("LISTE")},
                       columnsOption()},
                      kHelp))
        return kExitComputed;
    // Read ahead of the frequencies and the step, because their texts are interpreted with it.
    const QString separator = readSeparator(parser);
    // A frequency typed without an option, as in "table 145.6", ends up here and is refused, with
    // the first such argument quoted.
    const QStringList positionals = parser.positionalArguments();
    if (!positionals.isEmpty())
        throw usageError(
            QStringLiteral("table nimmt keine Frequenz, sondern --from und --to; "
                           "übrig ist %1.%2")
                .arg(quoted(positionals.first()), optionsAfterDashesHint(positionals)));
    if (parser.isSet(QStringLiteral("channels")))
        return runChannelTable(parser, separator, readRadioSettings(parser));
    // Past the --channels branch there is no list, so --columns has nothing to apply to.
    if (parser.isSet(QStringLiteral("columns")))
        throw usageError(QStringLiteral("--columns gilt für die Spalten einer Liste und braucht "
                                        "--channels LISTE."));
    if (!parser.isSet(QStringLiteral("from")) || !parser.isSet(QStringLiteral("to")))
        throw usageError(
            QStringLiteral("table braucht --from und --to (in MHz) oder --channels LISTE."));
    const RadioSettings radio = readRadioSettings(parser);
    const QString fromText = parser.value(QStringLiteral("from"));
    const QString toText = parser.value(QStringLiteral("to"));
    const QString stepText = parser.value(QStringLiteral("step"));
    const std::int64_t from =
        numberOrInputError(readFrequency(fromText, separator, QStringLiteral("--from")), fromText);
    const std::int64_t to =
        numberOrInputError(readFrequency(toText, separator, QStringLiteral("--to")), toText);
    // With --step missing, stepText is empty and is not read; the raster of the radio settings
    // gives the spacing.
    const std::int64_t step =
        parser.isSet(QStringLiteral("step"))
            ? numberOrInputError(readStep(stepText, separator, QStringLiteral("--step")), stepText)
            : defaultStepHz(radio);
    // Equal limits are allowed and give one row. The test also keeps the difference below from
    // being negative.
    if (to < from)
        throw usageError(QStringLiteral("--to liegt unter --from."));
    // The division drops a last partial step, then 1 is added for the first channel. From 145.6 to
    // 145.63 MHz in 12.5 kHz: 30000 / 12500 = 2, so 3 rows, the last at 145.625 and not at --to.
    // It relies on step being greater than zero.
    const std::int64_t count = (to - from) / step + 1;
    // Tested before memory is reserved. From 0 to 500 MHz in 2.5 kHz would be 200001 rows, one too
    // many, and is refused.
    if (count > kMaxRows)
        throw usageError(QStringLiteral("Das wären %1 Zeilen; mehr als %2 schreibt table nicht. "
                                        "Bitte den Bereich kürzen oder --step vergrößern.")
                             .arg(count)
                             .arg(kMaxRows));
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    // Each frequency is worked out from the start in whole hertz, so no rounding error builds up
    // along the list.
    for (std::int64_t i = 0; i < count; ++i)
        rows.push_back(computeRow(from + i * step, radio, separator));
    writeOut(parser.isSet(QStringLiteral("csv")) ? csvTable(rows) : textTable(rows, separator));
    // Off-raster rows are an expected part of a range and still count as success, unlike left-out
    // rows of a list.
    return kExitComputed;
}
