/*
 * Draws the wiring sheet for one channel and saves it as SVG, PDF or PNG. makeExportApplication
 * has to run first, because the drawing uses widgets and needs a QApplication. runExport then
 * checks the command line, computes the matrix, lets a LabelledSheet lay out the result, renders
 * it to bytes in memory and only then touches the output file. Wrong calls and failed writes leave
 * as exceptions carrying their exit status, while a raster error is printed and returned directly.
 */
#include "cli/exportcommand.h"

#include "cli/calculate.h"
#include "cli/commandline.h"
#include "cli/output.h"
#include "drawing/labelledsheet.h"
#include "drawing/sheetrender.h"
#include "matrix/matrix.h"
#include "plan/quoting.h"
#include "plan/savefile.h"

#include <QApplication>

#include <stdexcept>

namespace {

const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli export [Optionen] --output DATEI [--] MHZ KHZ HZ\n"
    "       diodenmatrix-cli export [Optionen] --output DATEI FREQUENZ\n"
    "\n"
    "Zeichnet den Kodiersockel mit seiner Verdrahtung für einen Kanal, so wie ihn\n"
    "das Fenster nach \"Rechne\" zeigt, mit allen Pinnummern, einer Legende der Farben\n"
    "und der Stückliste (Dioden nach Pin 2 und Pin 3, Brücken nach Pin 1, jeweils\n"
    "mit ihren Pins) auf ein Blatt. Die Endung der Datei wählt das Format: .svg und\n"
    ".pdf (Vektorgrafik, PDF eine A4-Seite) oder .png (Bild, 192 dpi). Eine\n"
    "vorhandene Datei wird erst ersetzt, wenn die neue ganz geschrieben ist; nur in\n"
    "einem Ordner, der keine neuen Dateien annimmt, wird eine beschreibbare Datei an\n"
    "Ort und Stelle überschrieben.\n"
    "\n"
    "  MHZ KHZ HZ, FREQUENZ  wie beim Rechnen (diodenmatrix-cli --help)\n"
    "\n"
    "Optionen:\n"
    "  --output DATEI   die Datei, die entsteht (.svg, .pdf oder .png)\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81,\n"
    "                   kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5, 20, 5, 6.25\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 bis 4 oder -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen (Vorgabe: das des Gebietsschemas)\n"
    "  --               Ende der Optionen: alles danach zählt als Angabe, auch\n"
    "                   --output\n"
    "  -h, --help       diese Hilfe\n"
    "\n"
    "Exit-Status: 0 Datei geschrieben, 1 Rasterfehler (keine Datei), 2 falscher\n"
    "Aufruf, 3 eine Zahl, die sich nicht lesen oder verwenden lässt, oder ein\n"
    "Umwandlungsfehler der Rechnung (keine Datei), 4 Datei oder Ausgabe nicht\n"
    "schreibbar (eine vorhandene Datei bleibt, wie sie war).\n");

// The sheet:: qualification matters: an unqualified formatOf in here would call this function
// again. A path without a known ending becomes a usage error.
sheet::Format formatOf(const QString& path) {
    if (const std::optional<sheet::Format> format = sheet::formatOf(path))
        return *format;
    throw usageError(QStringLiteral("--output: %1 endet weder auf .svg noch auf .pdf noch auf "
                                    ".png; die Endung wählt das Format.")
                         .arg(quotedPath(path)));
}

// The handler that was installed before keepQtErrorsOnly; null until makeExportApplication has
// stored it.
QtMessageHandler g_qtMessages = nullptr;

// Qt's notes about the platform ("XDG_RUNTIME_DIR not set" and the like) mean nothing at the
// workbench; the export's own failures have messages and exit codes of their own.
void keepQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Debug, info and warning messages are dropped; critical and fatal ones go on.
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    // Without a stored handler, for instance while the new one is just being installed, the text
    // goes straight to standard error.
    if (g_qtMessages)
        g_qtMessages(type, context, text);
    else
        writeErr(text + u'\n');
}

} // namespace

std::unique_ptr<QCoreApplication> makeExportApplication(int& argc, char** argv) {
    // Always offscreen, whatever platform the environment names: nothing is shown, and a
    // platform without its display would end the program before it starts.
#ifdef _WIN32
    // Windows' offscreen platform knows no fonts; the minimal one takes them from Windows.
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
    // Must be set before the QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Installed before the application exists, so that messages from its start-up are filtered
    // too.
    g_qtMessages = qInstallMessageHandler(keepQtErrorsOnly);
    // QApplication keeps referring to argc and argv, so both must outlive the returned object;
    // hence argc is taken by reference.
    return std::make_unique<QApplication>(argc, argv);
}

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    const QString help = sheet::kWritesSvg ? kHelp
                                           : kHelp + QStringLiteral("\nDiese Ausgabe des Programms "
                                                                    "ist ohne Qt Svg gebaut:\n"
                                                                    ".svg geht hier nicht, .pdf "
                                                                    "und .png schon.\n");
    // False means the help has been written, which counts as success.
    if (!parseCommand(parser, arguments, true,
                      {{QStringLiteral("output"), QString(), QStringLiteral("DATEI")}}, help))
        return kExitComputed;
    const QString separator = readSeparator(parser);
    // Read before --output is checked, because the message below looks through the fields for
    // options that ended up after "--".
    const QStringList fields = frequencyFields(parser);
    // "--output=" counts as set but has an empty value, so both are tested.
    if (!parser.isSet(QStringLiteral("output")) || parser.value(QStringLiteral("output")).isEmpty())
        throw usageError(QStringLiteral("export braucht --output DATEI (.svg, .pdf oder .png).%1")
                             .arg(optionsAfterDashesHint(fields)));
    const QString path = parser.value(QStringLiteral("output"));
    // Settled before the radio settings and the fields are read, so a wrong ending is reported
    // ahead of errors in those.
    const sheet::Format format = formatOf(path);
    const RadioSettings radio = readRadioSettings(parser);

    const TMatrixInput input = inputFromFields(radio, fields, separator);
    const TMatrixResult result = ComputeMatrix(input);
    // Ends here with status 1 before anything is rendered, so an existing file at the path stays
    // untouched.
    if (result.RasterError) {
        writeErr(QString::fromStdString(result.ResultText) +
                 QStringLiteral("\nKeine Datei geschrieben.\n"));
        return kExitRasterError;
    }

    // Comes after the calculation, so a raster error wins: an .svg path with a frequency off the
    // raster gives status 1, not 2, even in a build without Qt Svg.
    if (format == sheet::Format::Svg && !sheet::kWritesSvg)
        throw usageError(QStringLiteral("SVG-Dateien schreibt diese Ausgabe des Programms nicht "
                                        "(sie ist ohne Qt Svg gebaut); .pdf und .png gehen."));
    // A mistake in the program, not in the call: main reports the logic_error as an internal
    // error. With only a QCoreApplication the widgets below could not be created.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("export ohne QApplication");
    // Has to live until the end of the function, as texts is held by reference and its heading is
    // used again in the closing message.
    LabelledSheet labelled;
    labelled.show(input, result);
    const sheet::Texts& texts = labelled.texts();
    // The whole sheet is rendered into memory first, so a failure while drawing cannot leave a
    // half-written file.
    const QByteArray bytes =
        sheet::render(format, texts, labelled.panel(), QStringLiteral("diodenmatrix-cli"));
    try {
        saveFile(path, bytes);
    } catch (const SaveError& error) {
        // Becomes status 4, which main prints without the pointer to --help. quotedPath is passed
        // as a function for the message to format the path with.
        throw writeError(error.message(quotedPath));
    }
    // Written only once the file is saved. If standard output fails here, the command ends with
    // status 4 although the file exists.
    writeOut(QStringLiteral("%1 nach %2 geschrieben.\n").arg(texts.heading, shown(path)));
    return kExitComputed;
}
