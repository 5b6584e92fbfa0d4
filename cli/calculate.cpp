/*
 * Runs one calculation from the command line: the arguments become a TMatrixInput, ComputeMatrix()
 * works on it, and the result is printed as text or JSON. A frequency comes either as one number,
 * which is split into the window's three fields for the chosen mode, or as those three fields,
 * which are checked against the ranges the window allows. Both ways end in the same input
 * structure, so the calculation does not know which was used. Unusable arguments leave as
 * exceptions, while a raster error is an ordinary result that is printed and shows in the exit
 * status.
 */
#include "cli/calculate.h"

#include "cli/commandline.h"
#include "cli/output.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "plan/numbers.h"
#include "plan/quoting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli [Optionen] [--] MHZ KHZ HZ\n"
    "       diodenmatrix-cli [Optionen] FREQUENZ\n"
    "       diodenmatrix-cli decode [Optionen] PINS\n"
    "       diodenmatrix-cli table [Optionen] --from MHZ --to MHZ [--step KHZ]\n"
    "       diodenmatrix-cli table [Optionen] --channels LISTE\n"
    "       diodenmatrix-cli export [Optionen] --output DATEI [--] MHZ KHZ HZ\n"
    "       diodenmatrix-cli export [Optionen] --output DATEI FREQUENZ\n"
    "       diodenmatrix-cli book [Optionen] --output DATEI.pdf --channels LISTE\n"
    "       diodenmatrix-cli book [Optionen] --output DATEI.pdf FREQUENZ...\n"
    "\n"
    "Berechnet die Diodenmatrix des Kodiersockels (Pins 28 bis 13) eines\n"
    "Bosch-PLL-Geräts für eine Wunschfrequenz, wie das Fenster nach \"Rechne\". Die\n"
    "Befehle decode (einen beschalteten Sockel zurücklesen), table (Kanalliste),\n"
    "export (Verdrahtungsplan als Datei) und book (Kanalbuch: ein Plan je Kanal\n"
    "einer Liste, als PDF) haben je eine eigene Hilfe, etwa\n"
    "diodenmatrix-cli decode --help.\n"
    "\n"
    "  MHZ KHZ HZ       die drei Felder des Fensters: MHz (0 bis 500), kHz (0 bis\n"
    "                   999), Hz (Modus 2m / 70cm: die 100-Hz-Stelle 0 bis 5;\n"
    "                   KF81/KF83: 0 bis 75, zweistellig in 10 Hz)\n"
    "  FREQUENZ         die Frequenz in MHz, etwa 145.6125 oder 145,6125; sie wird\n"
    "                   so in die drei Felder aufgeteilt, wie man sie im gewählten\n"
    "                   Modus eintippt\n"
    "\n"
    "Optionen:\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81,\n"
    "                   kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5 oder 20\n"
    "                   (2m / 70cm), 5 oder 6.25 (KF81, KF83) in kHz\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 -600 kHz, 2 -4,6 MHz, 3 -9,8 MHz,\n"
    "                   4 -7,6 MHz; auch -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen (Vorgabe: das des Gebietsschemas aus\n"
    "                   LC_ALL, LC_NUMERIC oder LANG; unter Windows das der\n"
    "                   Regionseinstellungen)\n"
    "  --json           Ergebnis als JSON-Objekt\n"
    "  --               Ende der Optionen: alles danach zählt als Angabe (für\n"
    "                   negative Zahlen); die Optionen stehen davor\n"
    "  -h, --help       diese Hilfe\n"
    "  --version        Versionsnummer\n"
    "\n"
    "Exit-Status: 0 berechnet, 1 Rasterfehler, 2 falscher Aufruf, 3 eine Zahl, die\n"
    "sich nicht lesen oder verwenden lässt, oder ein Umwandlungsfehler der Rechnung,\n"
    "4 Ausgabe nicht schreibbar (Meldung auf der Fehlerausgabe).\n");

// Falls back to the number itself for a colour without a row in the wiring table: six hexadecimal
// digits, padded with zeros, so 255 gives "#0000ff". The bytes are not reordered, so this need not
// be the red-green-blue notation of the web.
QString colourName(TColor colour) {
    if (const PinWiringRow* row = pinWiringOfColour(colour))
        return QString::fromUtf8(row->colourName.data(),
                                 static_cast<qsizetype>(row->colourName.size()));
    return QStringLiteral("#%1").arg(colour, 6, 16, QChar(u'0'));
}

// QJsonObject keeps its keys sorted, so the output begins with pin_colors and ends with tx_code,
// whatever the order below. The result text keeps its own line ends, which appear escaped in the
// string; resultText() converts them instead.
QString resultJson(const TMatrixResult& result) {
    QJsonArray colours;
    for (const TColor colour : result.PinColors)
        colours.append(colourName(colour));
    const QJsonObject object{
        {QStringLiteral("raster_error"), result.RasterError},
        {QStringLiteral("tx_code"), QString::fromStdString(result.TxCode)},
        {QStringLiteral("rx_code"), QString::fromStdString(result.RxCode)},
        {QStringLiteral("pin_symbols"), QString::fromStdString(result.PinSymbols)},
        {QStringLiteral("pin_colors"), colours},
        {QStringLiteral("result_text"), QString::fromStdString(result.ResultText)},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Gives the result text with plain line feeds, followed by a table of the pins if the result has
// symbols for them.
QString resultText(const TMatrixResult& result) {
    QString text = QString::fromStdString(result.ResultText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += u'\n';
    const QString symbols = QString::fromStdString(result.PinSymbols);
    // The table below indexes the symbols by position, so a result with a different number of
    // them, such as an empty string, gets the text without the table.
    if (symbols.size() != kCodePins)
        return text;
    text += QStringLiteral("\nPin  Symbol  Beschaltung\n");
    // The pin number is padded to width 3, so 28 is printed as " 28" and lines up under "Pin".
    for (int position = 0; position < kCodePins; ++position)
        text += QStringLiteral("%1  %2       %3\n")
                    .arg(PinOfPosition(position), 3)
                    .arg(symbols.at(position))
                    .arg(QString::fromUtf8(wiringOf(result.PinColors[position])));
    return text;
}

} // namespace

// Checks just the number of arguments: none, two or more than three are a usage error. What they
// contain is left to inputFromFields(), which tells the two forms apart by the same count.
QStringList frequencyFields(const QCommandLineParser& parser) {
    const QStringList fields = parser.positionalArguments();
    if (fields.size() != 1 && fields.size() != 3)
        throw usageError(QStringLiteral("Erwartet werden MHZ KHZ HZ oder eine FREQUENZ, "
                                        "nicht %1 Angaben.%2")
                             .arg(fields.size())
                             .arg(optionsAfterDashesHint(fields)));
    return fields;
}

// Expects one or three fields, as frequencyFields() returns them; with three, they are checked in
// the order MHz, kHz, Hz, and the first bad one is reported.
TMatrixInput inputFromFields(const RadioSettings& radio, const QStringList& fields,
                             const QString& separator) {
    TMatrixInput input;
    input.Modus = radio.Modus;
    input.Raster = radio.Raster;
    input.ZF = radio.ZF;
    input.Relais = radio.Relais;
    input.DecimalSeparator = separator.toStdString();
    if (fields.size() == 1) {
        // The frequency is carried as whole hertz, so the split into fields has no rounding to
        // deal with. In mode 0, 145.6125 MHz is 145612500 Hz and becomes "145", 612 and 5, the
        // last being the 100 Hz digit.
        const std::int64_t hz = numberOrInputError(
            readFrequency(fields.first(), separator, QStringLiteral("FREQUENZ")), fields.first());
        const TypedFields typed = typedFields(radio.Modus, hz);
        // A number can be readable and still not fit the fields of the chosen mode; the message
        // then gives the reason for that mode.
        if (typed.Problem != TypeProblem::None)
            throw inputError(
                QStringLiteral("FREQUENZ: %1 MHz lässt sich so nicht eintippen: %2.")
                    .arg(shown(fields.first()), typeProblemText(typed.Problem, radio.Modus)));
        input.MhzText = typed.MhzText;
        input.KhzValue = typed.Khz;
        input.HzValue = typed.Hz;
        return input;
    }
    // Each field takes what the window's field takes: MHz a whole number 0 to 500, kHz 0 to 999,
    // Hz 0 to 5 in mode 2m / 70cm and 0 to 75 in KF81 and KF83.
    QString mhz = fields.at(0).trimmed();
    // One sign is taken off and no more: "+145" passes, while "++145" and "-145" still hold a sign
    // and fail the digit test. A lone "+" becomes empty and fails too.
    if (mhz.startsWith(u'+')) // typed into the field, a plus sign stays the number it signs
        mhz.remove(0, 1);
    // Compares with 0 to 9 directly, because QChar::isDigit() would also accept the digits of
    // other scripts.
    const bool digits = !mhz.isEmpty() && std::all_of(mhz.begin(), mhz.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // Stops at the last character, so "000" is left as "0" and not as an empty string.
    while (mhz.size() > 1 && mhz.startsWith(u'0')) // the field's leading zeros
        mhz.remove(0, 1);
    // Nine digits fit a long long with room to spare. Without this limit, toLongLong() would
    // return 0 for a number too long for it, and that 0 would pass the range test. Leading zeros
    // are gone by now and do not count: "0000000000145" is accepted.
    const bool wholeMhz = digits && mhz.size() <= 9;
    if (!wholeMhz || mhz.toLongLong() > kHighestMhz)
        throw inputError(QStringLiteral("MHZ: %1 ist keine ganze Zahl von 0 bis %2, wie sie das "
                                        "MHz-Feld nimmt.%3")
                             .arg(quoted(fields.at(0)))
                             .arg(kHighestMhz)
                             .arg(optionsAfterDashesHint({fields.at(0)})));
    // The field goes on as it was typed, with its spaces, plus sign and zeros; the trimmed copy
    // served the check alone.
    input.MhzText = fields.at(0).toStdString();
    // Reads one number field and throws if it lies outside 0 to highest, both ends included.
    const auto inRange = [&](const QString& text, const QString& field, double highest,
                             const QString& which) {
        const double value = numberOrInputError(readFieldNumber(text, separator, field), text);
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is refused as well.
        if (!(value >= 0 && value <= highest))
            throw inputError(
                QStringLiteral("%1: %2 liegt nicht zwischen 0 und %3, dem Bereich des %4.")
                    .arg(field, quoted(text))
                    .arg(highest)
                    .arg(which));
        return value;
    };
    input.KhzValue =
        inRange(fields.at(1), QStringLiteral("KHZ"), 999, QStringLiteral("kHz-Feldes"));
    // The Hz field counts in different units: hundreds of hertz in mode 0, so 5 is 500 Hz, and
    // tens of hertz in the KF modes, so 75 is 750 Hz.
    const int highestHz = radio.Modus < 1 ? 5 : 75;
    input.HzValue = inRange(fields.at(2), QStringLiteral("HZ"), highestHz,
                            QStringLiteral("Hz-Feldes im Modus %1").arg(modeName(radio.Modus)));
    return input;
}

// The number of fields is checked before the radio settings are read, so a wrong call is reported
// ahead of a bad option value.
int runCalculate(const QStringList& arguments) {
    QCommandLineParser parser;
    if (!parseCommand(parser, arguments, true,
                      {{QStringLiteral("json"), QString()}, {QStringLiteral("version"), QString()}},
                      kHelp))
        return kExitComputed;
    // Answered before the fields are looked at, since --version comes without a frequency.
    if (parser.isSet(QStringLiteral("version"))) {
        // The version macro has to be a string literal: it is joined with its neighbours at
        // compile time.
        writeOut(QStringLiteral("diodenmatrix-cli " DIODENMATRIX_VERSION "\n"));
        return kExitComputed;
    }
    const QString separator = readSeparator(parser);
    const QStringList fields = frequencyFields(parser);
    const RadioSettings radio = readRadioSettings(parser);
    const TMatrixResult result = ComputeMatrix(inputFromFields(radio, fields, separator));
    writeOut(parser.isSet(QStringLiteral("json")) ? resultJson(result) : resultText(result));
    // The result has been printed by now even for a raster error, so a script has to look at the
    // status or at raster_error in the JSON.
    return result.RasterError ? kExitRasterError : kExitComputed;
}
