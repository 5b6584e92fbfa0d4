#include "cli/exportcommand.h"

#include "cli/calculate.h"
#include "cli/commandline.h"
#include "cli/output.h"
#include "cli/pincounts.h"
#include "cli/quoting.h"
#include "cli/wiringsheet.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "ui/socketpanel.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>
#include <stdexcept>

namespace {

enum class Format { Svg, Pdf, Png };

constexpr int kDpi = 96;     // the sheet's pixels, as the window's
constexpr int kPngScale = 2; // image pixels per sheet pixel
constexpr double kPdfMarginMm = 10;
constexpr double kInchesPerMetre = 1 / 0.0254;

const QString kHelp = QStringLiteral(
    "Aufruf: diodenmatrix-cli export [Optionen] --output DATEI [--] MHZ KHZ HZ\n"
    "       diodenmatrix-cli export [Optionen] --output DATEI FREQUENZ\n"
    "\n"
    "Zeichnet den Kodiersockel mit seiner Verdrahtung für einen Kanal, so wie ihn das Fenster\n"
    "nach \"Rechne\" zeigt, mit allen Pinnummern, einer Legende der Farben und der Stückliste\n"
    "(Dioden nach Pin 2 und Pin 3, Brücken nach Pin 1, jeweils mit ihren Pins) auf ein Blatt.\n"
    "Die Endung der Datei wählt das Format: .svg und .pdf (Vektorgrafik, PDF eine A4-Seite)\n"
    "oder .png (Bild, 192 dpi). Eine vorhandene Datei wird erst ersetzt, wenn die neue ganz\n"
    "geschrieben ist; nur in einem Ordner, der keine neuen Dateien annimmt, wird eine\n"
    "beschreibbare Datei an Ort und Stelle überschrieben.\n"
    "\n"
    "  MHZ KHZ HZ, FREQUENZ  wie beim Rechnen (diodenmatrix-cli --help)\n"
    "\n"
    "Optionen:\n"
    "  --output DATEI   die Datei, die entsteht (.svg, .pdf oder .png)\n"
    "  --modus N        0 \"2m / 70cm\" (Vorgabe), 1 \"KF81\", 2 \"KF83\"; auch 2m, kf81, kf83\n"
    "  --raster N       0 erstes Raster, 1 zweites (Vorgabe); auch 12.5, 20, 5, 6.25\n"
    "  --zf N           0 21,4 MHz (Vorgabe), 1 10,7 MHz; auch 21.4, 10.7\n"
    "  --relais N       0 kein Relais (Vorgabe), 1 bis 4 oder -0.6, -4.6, -9.8, -7.6\n"
    "  --separator C    Dezimaltrennzeichen (Vorgabe: das des Gebietsschemas)\n"
    "  --               Ende der Optionen: alles danach zählt als Angabe, auch --output\n"
    "  -h, --help       diese Hilfe\n"
    "\n"
    "Exit-Status: 0 Datei geschrieben, 1 Rasterfehler (keine Datei), 2 falscher Aufruf,\n"
    "3 eine Zahl, die sich nicht lesen oder verwenden lässt, oder ein Umwandlungsfehler der\n"
    "Rechnung (keine Datei), 4 Datei oder Ausgabe nicht schreibbar (eine vorhandene Datei\n"
    "bleibt, wie sie war).\n");

Format formatOf(const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"svg")
        return Format::Svg;
    if (ending == u"pdf")
        return Format::Pdf;
    if (ending == u"png")
        return Format::Png;
    throw usageError(QStringLiteral("--output: %1 endet weder auf .svg noch auf .pdf noch auf "
                                    ".png; die Endung wählt das Format.")
                         .arg(quoted(path)));
}

// The frequency as the calculation composed it from the fields, with a German decimal comma
// and without the leading zeros a MHz field may hold. The separator, which is neither digit nor
// sign, stands in the composed text once, between the MHz and the digits below.
QString frequencyText(const TMatrixInput& input, const TMatrixResult& result) {
    const QString composed = QString::fromStdString(result.Frequency.Text);
    const QString separator = QString::fromStdString(input.DecimalSeparator);
    const qsizetype at = composed.lastIndexOf(separator);
    QString mhz = composed.left(at).trimmed();
    while (mhz.size() > 1 && mhz.startsWith(u'0') && mhz.at(1).isDigit())
        mhz.remove(0, 1);
    return mhz + u',' + composed.mid(at + separator.size());
}

QString relaisText(std::int32_t relais) {
    if (const radio::Shift* shift = radio::shift(relais))
        return QStringLiteral("Relais ") + toQString(shift->mhzText);
    return relais < 1 ? QStringLiteral("kein Relais")
                      : QStringLiteral("Relais Nr. %1 (ohne Ablage)").arg(relais);
}

QString settingsText(const TMatrixInput& input) {
    return QStringLiteral("Modus %1, Raster %2, ZF %3, %4")
        .arg(modeName(input.Modus), rasterName(input.Modus, input.Raster),
             toQString(radio::zf(input.ZF).mhzText), relaisText(input.Relais));
}

QString pinsText(const QList<int>& pins) {
    QStringList numbers;
    for (const int pin : pins)
        numbers.append(QString::number(pin));
    return (pins.size() == 1 ? QStringLiteral("Pin ") : QStringLiteral("Pins ")) +
           numbers.join(QStringLiteral(", "));
}

QString partLine(const QString& part, const QList<int>& pins) {
    if (pins.isEmpty())
        return part + QStringLiteral(": keine");
    return QStringLiteral("%1: %2 Stück (%3)").arg(part).arg(pins.size()).arg(pinsText(pins));
}

QStringList partsLines(const PinCounts& counts) {
    const qsizetype diodes = counts.diodesPin2.size() + counts.diodesPin3.size();
    const qsizetype bridges = counts.bridgesPin1.size();
    return {
        partLine(QStringLiteral("Dioden nach Pin 2"), counts.diodesPin2),
        partLine(QStringLiteral("Dioden nach Pin 3"), counts.diodesPin3),
        partLine(QStringLiteral("Brücken nach Pin 1"), counts.bridgesPin1),
        counts.open.isEmpty() ? QStringLiteral("Offen bleiben: keine Kodierpins")
                              : QStringLiteral("Offen bleiben: %1").arg(pinsText(counts.open)),
        QStringLiteral("Zusammen: %1 %2 und %3 %4")
            .arg(diodes)
            .arg(diodes == 1 ? QStringLiteral("Diode") : QStringLiteral("Dioden"))
            .arg(bridges)
            .arg(bridges == 1 ? QStringLiteral("Brücke") : QStringLiteral("Brücken")),
    };
}

} // namespace

sheet::Texts sheetTexts(const TMatrixInput& input, const TMatrixResult& result) {
    const QString symbols = QString::fromStdString(result.PinSymbols);
    return {
        .heading = QStringLiteral("Diodenmatrix für %1 MHz").arg(frequencyText(input, result)),
        .settings = settingsText(input),
        .codes = QStringLiteral("TX %1   RX %2   Erg %3")
                     .arg(QString::fromStdString(result.TxCode),
                          QString::fromStdString(result.RxCode), symbols),
        .parts = partsLines(countPins(symbols)),
    };
}

void preparePdf(QPdfWriter& writer, const QString& title) {
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                    QPageLayout::Millimeter));
    // The widgets' type sizes are in points: at the window's resolution they keep their size
    // relative to the panel.
    writer.setResolution(kDpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("diodenmatrix-cli"));
}

QSize pdfPageSize(const QPdfWriter& writer) {
    return writer.pageLayout().paintRectPixels(kDpi).size();
}

namespace {

QByteArray renderSvg(const sheet::Texts& texts, QWidget& panel) {
    QBuffer buffer;
    const QSize size = sheet::sheetSize(texts, panel);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kDpi);
    generator.setTitle(texts.heading);
    generator.setDescription(texts.settings);
    QPainter painter(&generator);
    sheet::drawSheet(painter, texts, panel);
    painter.end();
    return buffer.data();
}

// One A4 page; the sheet as large as fits within the margins, centred across the page.
QByteArray renderPdf(const sheet::Texts& texts, QWidget& panel) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    preparePdf(writer, texts.heading);
    QPainter painter(&writer);
    sheet::drawSheetOnPage(painter, pdfPageSize(writer), texts, panel);
    painter.end();
    return buffer.data();
}

QByteArray renderPng(const sheet::Texts& texts, QWidget& panel) {
    const QSize size = sheet::sheetSize(texts, panel);
    QImage image(size * kPngScale, QImage::Format_RGB32);
    // Painted at the window's resolution, so that the widgets' point sizes fit the panel...
    const int dotsPerMetre = qRound(kDpi * kInchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(kPngScale, kPngScale);
        sheet::drawSheet(painter, texts, panel);
    }
    // ...and stored with the resolution that prints it at the size of the PDF's picture.
    image.setDotsPerMeterX(dotsPerMetre * kPngScale);
    image.setDotsPerMeterY(dotsPerMetre * kPngScale);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setText(QStringLiteral("Title"), texts.heading);
    if (!writer.write(image))
        throw std::runtime_error("PNG: " + writer.errorString().toStdString());
    return buffer.data();
}

QByteArray render(Format format, const sheet::Texts& texts, QWidget& panel) {
    switch (format) {
    case Format::Svg:
        return renderSvg(texts, panel);
    case Format::Pdf:
        return renderPdf(texts, panel);
    case Format::Png:
        break;
    }
    return renderPng(texts, panel);
}

// Why the file cannot be written, in German; error is the errno of the failed call, 0 where
// Qt refused on its own (a folder given as the file, an existing file that may not be written).
QString fileReason(const QString& path, int error) {
    const QFileInfo file(path);
    if (file.isDir())
        return systemReason(EISDIR);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("Den Ordner %1 gibt es nicht").arg(quoted(file.path()));
    if (!folder.isDir())
        return systemReason(ENOTDIR);
    if (error == 0 && file.exists() && !file.isWritable())
        return systemReason(EACCES);
    return systemReason(error);
}

} // namespace

void throwFileError(const QString& path, const QString& what, int error) {
    throw writeError(QStringLiteral("Die Datei %1 lässt sich nicht %2: %3.")
                         .arg(quoted(path), what, fileReason(path, error)));
}

namespace {

// Into a temporary file beside the target, renamed over it only when complete: a failure
// leaves no half-written file and an existing file as it was. A folder that takes no new
// files still lets a writable file in it be overwritten in place; only then can a failure
// leave that file cut short.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a full disk or a file size limit fails the write itself; behind a
    // buffer the failure came too late to be seen and a cut file was kept.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throwFileError(path, QStringLiteral("anlegen"), errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error = errno;
        file.cancelWriting();
        throwFileError(path, QStringLiteral("schreiben"), error);
    }
    errno = 0;
    if (!file.commit())
        throwFileError(path, QStringLiteral("fertig schreiben"), errno);
}

QtMessageHandler g_qtMessages = nullptr;

// Qt's notes about the platform ("XDG_RUNTIME_DIR not set" and the like) mean nothing at the
// workbench; the export's own failures have messages and exit codes of their own.
void keepQtErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (g_qtMessages)
        g_qtMessages(type, context, text);
    else
        writeErr(text + u'\n');
}

} // namespace

std::unique_ptr<QCoreApplication> makeExportApplication(int& argc, char** argv) {
    // Always offscreen, whatever platform the environment names: nothing is shown, and a
    // platform without its display would end the program before it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtMessages = qInstallMessageHandler(keepQtErrorsOnly);
    return std::make_unique<QApplication>(argc, argv);
}

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    addCommonOptions(parser, true);
    parser.addOption({QStringLiteral("output"), QString(), QStringLiteral("DATEI")});
    parseArguments(parser, arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        writeOut(kHelp);
        return kExitComputed;
    }
    const QString separator = readSeparator(parser);
    const QStringList fields = frequencyFields(parser);
    if (!parser.isSet(QStringLiteral("output")) || parser.value(QStringLiteral("output")).isEmpty())
        throw usageError(QStringLiteral("export braucht --output DATEI (.svg, .pdf oder .png).%1")
                             .arg(optionsAfterDashesHint(fields)));
    const QString path = parser.value(QStringLiteral("output"));
    const Format format = formatOf(path);
    const RadioSettings radio = readRadioSettings(parser);

    const TMatrixInput input = inputFromFields(radio, fields, separator);
    const TMatrixResult result = ComputeMatrix(input);
    if (result.RasterError) {
        writeErr(QString::fromStdString(result.ResultText) +
                 QStringLiteral("\nKeine Datei geschrieben.\n"));
        return kExitRasterError;
    }

    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("export ohne QApplication");
    SocketPanel panel;
    panel.showResult(result);
    const sheet::Texts texts = sheetTexts(input, result);
    const QByteArray bytes = render(format, texts, panel);
    writeFile(path, bytes);
    writeOut(QStringLiteral("%1 nach %2 geschrieben.\n").arg(texts.heading, shown(path)));
    return kExitComputed;
}
