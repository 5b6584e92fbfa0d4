/*
 * Runs the decode command from argument list to printed result. runDecode() checks the call step
 * by step, hands the pin symbols and radio settings to decodePins() and writes its result as text
 * or JSON. Output comes only after decoding has returned, so a refused call prints no partial
 * result.
 */
#include "cli/decodecommand.h"

#include "cli/commandline.h"
#include "cli/output.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "plan/decodetext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Defaults, names and exit statuses are written out as fixed text, so a change to the radio
// tables, RadioSettings or ExitCode has to be repeated here.
const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli decode [Optionen] PINS\n"
    "\n"
    "Liest einen fertig beschalteten Kodiersockel zurück: aus den 16 Symbolen der\n"
    "Pins 28 bis 13, wie \"Erg\" sie zeigt (x offen, 1 direkt an Pin 1, 2 Diode an\n"
    "Pin 2, 3 Diode an Pin 3), werden Sende- und Empfangscode und die Kanäle\n"
    "zwischen 0 und 500 MHz, die dazu passen. Das Raster steht im Rasterflag\n"
    "(Pin 28 bei 2m / 70cm, Pin 20 bei KF81/KF83). Vom Ganzteil hält der Sockel nur\n"
    "die unteren 8 Bit; darum kann mehr als ein Kanal passen.\n"
    "\n"
    "Optionen:\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81,\n"
    "                   kf83\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 bis 4 oder -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen der Ausgabe (Vorgabe: das des\n"
    "                   Gebietsschemas)\n"
    "  --json           Ergebnis als JSON-Objekt, Frequenzen in Hz\n"
    "  -h, --help       diese Hilfe\n"
    "\n"
    "Exit-Status: 0 gelesen, 2 falscher Aufruf, 3 Symbole, die keine Rechnung ergibt\n"
    "(die Meldung nennt den Pin), 4 Ausgabe nicht schreibbar.\n");

QJsonArray hzArray(const std::vector<std::int64_t>& frequencies) {
    QJsonArray array;
    // The cast picks one QJsonValue constructor: where std::int64_t is long and qint64 is long
    // long, the call would be ambiguous without it.
    for (const std::int64_t hz : frequencies)
        array.append(static_cast<qint64>(hz));
    return array;
}

QString decodeJson(const DecodeResult& result) {
    // QJsonObject sorts its keys, so frequencies_hz is printed first whatever the order here.
    const QJsonObject object{
        {QStringLiteral("raster"), result.Raster},
        {QStringLiteral("tx_code"), QString::fromStdString(result.TxCode)},
        {QStringLiteral("rx_code"), QString::fromStdString(result.RxCode)},
        {QStringLiteral("tx_frequencies_hz"), hzArray(result.TxFrequenciesHz)},
        {QStringLiteral("rx_frequencies_hz"), hzArray(result.RxFrequenciesHz)},
        {QStringLiteral("frequencies_hz"), hzArray(result.FrequenciesHz)},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

} // namespace

int runDecode(const QStringList& arguments) {
    QCommandLineParser parser;
    // --raster is known only to be explained: the pins themselves say which raster they were
    // wired for.
    if (!parseCommand(parser, arguments, false,
                      {{QStringLiteral("json"), QString()},
                       {QStringLiteral("raster"), QString(), QStringLiteral("N")}},
                      kHelp))
        return kExitComputed;
    // Read even when --json will not use it, so a bad separator is refused in both output forms.
    const QString separator = readSeparator(parser);
    // Refusing it here also keeps readRadioSettings() below from reading a raster.
    if (parser.isSet(QStringLiteral("raster")))
        throw usageError(QStringLiteral("decode kennt kein --raster: Das Raster steht im "
                                        "Rasterflag der Pins (Pin 28 bei 2m / 70cm, Pin 20 bei "
                                        "KF81/KF83) und wird von dort gelesen."));
    const QStringList pins = parser.positionalArguments();
    // Worked out before the count is checked, since a misplaced option often causes the wrong
    // count: "-- PINS --json" gives two arguments, and the message can say why. The hint is filled
    // in last, so a percent sign in the quoted argument is not taken for a placeholder.
    const QString hint = optionsAfterDashesHint(pins);
    if (pins.size() != 1)
        throw usageError(QStringLiteral("decode erwartet genau eine Folge von 16 Pinsymbolen, "
                                        "nicht %1 Angaben.%2")
                             .arg(pins.size())
                             .arg(hint));
    // Catches the single argument that is itself an option, as in "-- --json".
    if (!hint.isEmpty()) // pin symbols never start with "-"
        throw usageError(
            QStringLiteral("decode erwartet eine Folge von 16 Pinsymbolen.%1").arg(hint));
    const RadioSettings radio = readRadioSettings(parser);
    // The raster is not copied from radio; it comes back in the result, read from the pins. The
    // symbols are passed on as typed, neither trimmed nor checked for length here.
    DecodeInput input;
    input.Modus = radio.Modus;
    input.ZF = radio.ZF;
    input.Relais = radio.Relais;
    input.PinSymbols = pins.first().toStdString();
    const DecodeResult result = decodePins(input);
    writeOut(parser.isSet(QStringLiteral("json")) ? decodeJson(result)
                                                  : decodeText(result, radio.Modus, separator));
    return kExitComputed;
}
