#include "cli/calculate.h"

#include "cli/commandline.h"
#include "cli/frequency.h"
#include "cli/output.h"
#include "cli/quoting.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    "Berechnet die Diodenmatrix des Kodiersockels (Pins 28 bis 13) eines Bosch-PLL-Geräts\n"
    "für eine Wunschfrequenz, wie das Fenster nach \"Rechne\". Die Befehle decode (einen\n"
    "beschalteten Sockel zurücklesen), table (Kanalliste), export (Verdrahtungsplan als\n"
    "Datei) und book (Kanalbuch: ein Plan je Kanal einer Liste, als PDF) haben je eine\n"
    "eigene Hilfe, etwa diodenmatrix-cli decode --help.\n"
    "\n"
    "  MHZ KHZ HZ       die drei Felder des Fensters: MHz (Text), kHz (0 bis 999), Hz\n"
    "                   (Modus 2m / 70cm: die 100-Hz-Stelle 0 bis 5; KF81/KF83: 0 bis 75,\n"
    "                   zweistellig in 10 Hz)\n"
    "  FREQUENZ         die Frequenz in MHz, etwa 145.6125 oder 145,6125; sie wird so in die\n"
    "                   drei Felder aufgeteilt, wie man sie im gewählten Modus eintippt\n"
    "\n"
    "Optionen:\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81, kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5 oder 20 (2m / 70cm),\n"
    "                   5 oder 6.25 (KF81, KF83) in kHz\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 -600 kHz, 2 -4,6 MHz, 3 -9,8 MHz,\n"
    "                   4 -7,6 MHz; auch -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen (Vorgabe: das des Gebietsschemas aus LC_ALL,\n"
    "                   LC_NUMERIC oder LANG)\n"
    "  --json           Ergebnis als JSON-Objekt\n"
    "  --               Ende der Optionen: alles danach zählt als Angabe (für negative\n"
    "                   Zahlen); die Optionen stehen davor\n"
    "  -h, --help       diese Hilfe\n"
    "  --version        Versionsnummer\n"
    "\n"
    "Exit-Status: 0 berechnet, 1 Rasterfehler, 2 falscher Aufruf, 3 eine Zahl, die sich nicht\n"
    "lesen oder verwenden lässt, oder ein Umwandlungsfehler der Rechnung, 4 Ausgabe nicht\n"
    "schreibbar (Meldung auf der Fehlerausgabe).\n");

QString colourName(TColor colour) {
    if (const PinWiringRow* row = pinWiringOfColour(colour))
        return QString::fromUtf8(row->colourName.data(),
                                 static_cast<qsizetype>(row->colourName.size()));
    return QStringLiteral("#%1").arg(colour, 6, 16, QChar(u'0'));
}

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

QString resultText(const TMatrixResult& result) {
    QString text = QString::fromStdString(result.ResultText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += u'\n';
    const QString symbols = QString::fromStdString(result.PinSymbols);
    if (symbols.size() != kCodePins)
        return text;
    text += QStringLiteral("\nPin  Symbol  Beschaltung\n");
    for (int position = 0; position < kCodePins; ++position)
        text += QStringLiteral("%1  %2       %3\n")
                    .arg(PinOfPosition(position), 3)
                    .arg(symbols.at(position))
                    .arg(QString::fromUtf8(wiringOf(result.PinColors[position])));
    return text;
}

} // namespace

QStringList frequencyFields(const QCommandLineParser& parser) {
    const QStringList fields = parser.positionalArguments();
    if (fields.size() != 1 && fields.size() != 3)
        throw usageError(QStringLiteral("Erwartet werden MHZ KHZ HZ oder eine FREQUENZ, "
                                        "nicht %1 Angaben.%2")
                             .arg(fields.size())
                             .arg(optionsAfterDashesHint(fields)));
    return fields;
}

TMatrixInput inputFromFields(const RadioSettings& radio, const QStringList& fields,
                             const QString& separator) {
    TMatrixInput input;
    input.Modus = radio.Modus;
    input.Raster = radio.Raster;
    input.ZF = radio.ZF;
    input.Relais = radio.Relais;
    input.DecimalSeparator = separator.toStdString();
    if (fields.size() == 1) {
        const std::int64_t hz = parseMhz(fields.first(), separator, QStringLiteral("FREQUENZ"));
        const TypedFields typed = typedFields(radio.Modus, hz);
        if (typed.Problem != TypeProblem::None)
            throw inputError(
                QStringLiteral("FREQUENZ: %1 MHz lässt sich so nicht eintippen: %2.")
                    .arg(shown(fields.first()), typeProblemText(typed.Problem, radio.Modus)));
        input.MhzText = typed.MhzText;
        input.KhzValue = typed.Khz;
        input.HzValue = typed.Hz;
        return input;
    }
    input.MhzText = fields.at(0).toStdString();
    input.KhzValue = parseFieldNumber(fields.at(1), separator, QStringLiteral("KHZ"));
    input.HzValue = parseFieldNumber(fields.at(2), separator, QStringLiteral("HZ"));
    return input;
}

int runCalculate(const QStringList& arguments) {
    QCommandLineParser parser;
    addCommonOptions(parser, true);
    parser.addOption({QStringLiteral("json"), QString()});
    parser.addOption({QStringLiteral("version"), QString()});
    parseArguments(parser, arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(kHelp);
        return kExitComputed;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut(QStringLiteral("diodenmatrix-cli " DIODENMATRIX_VERSION "\n"));
        return kExitComputed;
    }
    const QString separator = readSeparator(parser);
    const QStringList fields = frequencyFields(parser);
    const RadioSettings radio = readRadioSettings(parser);
    const TMatrixResult result = ComputeMatrix(inputFromFields(radio, fields, separator));
    writeOut(parser.isSet(QStringLiteral("json")) ? resultJson(result) : resultText(result));
    return result.RasterError ? kExitRasterError : kExitComputed;
}
