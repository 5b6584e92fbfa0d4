// The socket's pixels: the painter canvas's conventions, the wiring as it shows on a socket
// body, and the printed panel in a PDF file.

#include "drawing/paintercanvas.h"
#include "drawing/socketprint.h"
#include "tests/pdfprobe.h"
#include "wiring/diodedrawing.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <string>

namespace {

using Draw = std::function<void(Canvas&)>;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

QImage paint(QSize size, const Draw& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    draw(canvas);
    return image;
}

QRect paintedArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                area |= QRect(x, y, 1, 1);
    return area;
}

// The stored layout's pads and circles, with some coding pins coloured.
class StoredSocket final : public wiring::PinLookup {
public:
    explicit StoredSocket(std::map<int, TColor> pins) : m_pins(std::move(pins)) {}

    std::optional<wiring::PinPanel> panel(std::string_view name) const override {
        const int n = std::stoi(std::string(name.substr(2)));
        return wiring::PinPanel{n <= 14 ? 16 : 136, 16 + 24 * (n <= 14 ? n - 1 : 28 - n), 20, 20};
    }
    std::optional<TColor> circleColor(std::string_view name) const override {
        if (name.starts_with("pinS"))
            return std::array{clBlack, clRed, clLime}[name[4] - '1'];
        const auto it = m_pins.find(std::stoi(std::string(name.substr(1))) + 12);
        return it == m_pins.end() ? clWhite : it->second;
    }

private:
    std::map<int, TColor> m_pins;
};

// Stands in for the socket panel: white, with a two-by-two block of red, blue, lime and black
// in its top-left corner and one black pixel in its bottom-right corner.
class PatternPanel final : public QWidget {
public:
    PatternPanel() { setFixedSize(172, 369); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(0, 0, 1, 1, kRed);
        painter.fillRect(1, 0, 1, 1, kBlue);
        painter.fillRect(0, 1, 1, 1, kLime);
        painter.fillRect(1, 1, 1, 1, kBlack);
        painter.fillRect(171, 368, 1, 1, kBlack);
    }
};

// Rendering may shift a colour by a step or two; a blend of two pixels would be far off.
bool near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8;
}

QString describe(QRgb c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

constexpr int kHalfInch = 36; // page margin in points

void setUpPdf(QPrinter& printer, const QString& file, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(kHalfInch, kHalfInch, kHalfInch, kHalfInch),
                           QPageLayout::Point);
}

} // namespace

class SocketPaintTest : public QObject {
    Q_OBJECT

private slots:
    void painterCanvas_data();
    void painterCanvas();
    void wiringOnTheSocketBody();
    void printTarget_data();
    void printTarget();
    void printsOnePageAtTenTimes();
    void tooSmallPageGetsTheShrunkPicture();
    void pdfFileAtItsOwnResolution_data();
    void pdfFileAtItsOwnResolution();
    void unwritableFileIsAPrintError();
};

void SocketPaintTest::painterCanvas_data() {
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QRect>(
        "area"); // every painted pixel lies inside, and it is filled edge to edge
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QRgb>("insideColor");
    QTest::addColumn<QPoint>("edge");
    QTest::addColumn<QRgb>("edgeColor");

    QTest::newRow("polyline leaves its last point unpainted") << Draw([](Canvas& c) {
        c.setPenColor(clRed);
        const CanvasPoint line[] = {{3, 5}, {12, 5}, {12, 15}};
        c.Polyline(line);
    }) << QRect(QPoint(3, 5), QPoint(12, 14)) << QPoint(12, 5) << kRed
                                                              << QPoint(12, 14) << kRed;
    QTest::newRow("ellipse box (4, 4)-(12, 12) is 8 pixels across") << Draw([](Canvas& c) {
        c.setBrushColor(clLime);
        c.setPenColor(clBlack);
        c.Ellipse(4, 4, 12, 12);
    }) << QRect(4, 4, 8, 8) << QPoint(8, 8) << kLime << QPoint(4, 8) << kBlack;
    QTest::newRow("polygon outlined with the pen and filled with the brush") << Draw([](Canvas& c) {
        c.setBrushColor(clRed);
        c.setPenColor(clBlack);
        const CanvasPoint triangle[] = {{5, 5}, {5, 15}, {15, 10}};
        c.Polygon(triangle);
    }) << QRect(QPoint(5, 5), QPoint(15, 15)) << QPoint(8, 10) << kRed << QPoint(5, 5)
                                                                             << kBlack;
}

void SocketPaintTest::painterCanvas() {
    QFETCH(Draw, draw);
    QFETCH(QRect, area);
    QFETCH(QPoint, inside);
    QFETCH(QRgb, insideColor);
    QFETCH(QPoint, edge);
    QFETCH(QRgb, edgeColor);
    const QImage image = paint(QSize(24, 24), draw);
    QCOMPARE(paintedArea(image), area);
    QCOMPARE(describe(image.pixel(inside)), describe(insideColor));
    QCOMPARE(describe(image.pixel(edge)), describe(edgeColor));
}

// Pin 20 red and pin 28 lime on a white socket body of 145 x 345.
void SocketPaintTest::wiringOnTheSocketBody() {
    const StoredSocket socket({{20, clRed}, {28, clLime}});
    const QImage body =
        paint(QSize(145, 345), [&](Canvas& canvas) { wiring::DrawDiodes(canvas, socket, {}); });
    const struct {
        QPoint at;
        QRgb color;
        const char* what;
    } probes[] = {
        {{81, 4}, kWhite, "above bus 1"},
        {{81, 5}, kBlack, "top of bus 1"},
        {{81, 339}, kBlack, "bottom of bus 1"},
        {{81, 340}, kWhite, "below bus 1"},
        {{61, 339}, kLime, "bottom of bus 3"},
        {{81, 21}, kLime, "pin 28's line over bus 1"},
        {{71, 21}, kLime, "pin 28's line over bus 2"},
        {{81, 20}, kBlack, "bus 1 beside the crossing"},
        {{69, 19}, kWhite, "no dot at the crossing with bus 2"},
        {{73, 23}, kWhite, "no dot at the crossing with bus 2, below"},
        {{57, 21}, kLime, "left edge of pin 28's dot"},
        {{56, 21}, kWhite, "left of pin 28's dot"},
        {{61, 25}, kLime, "bus 3 below the dot"},
        {{58, 24}, kWhite, "dot ends at its eighth row"},
        {{106, 208}, kRed, "inside pin 20's triangle"},
        {{101, 212}, kRed, "foot of pin 20's bar"},
        {{101, 213}, kWhite, "below pin 20's bar"},
        {{117, 208}, kWhite, "right of pin 20's line"},
    };
    for (const auto& probe : probes)
        QVERIFY2(body.pixel(probe.at) == probe.color,
                 qPrintable(QStringLiteral("%1 at (%2, %3): %4")
                                .arg(probe.what)
                                .arg(probe.at.x())
                                .arg(probe.at.y())
                                .arg(describe(body.pixel(probe.at)))));
}

void SocketPaintTest::printTarget_data() {
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QSize>("printable");
    QTest::addColumn<QRect>("target");

    const QSize panel(172, 369);
    QTest::newRow("A4 at 600 dpi: ten times")
        << panel << QSize(4724, 6779) << QRect(0, 0, 1720, 3690);
    QTest::newRow("exactly ten times the panel")
        << panel << QSize(1720, 3690) << QRect(0, 0, 1720, 3690);
    QTest::newRow("one unit too short: nine")
        << panel << QSize(1720, 3689) << QRect(0, 0, 1548, 3321);
    QTest::newRow("whole A4 sheet at 300 dpi: nine")
        << panel << QSize(2480, 3508) << QRect(0, 0, 1548, 3321);
    QTest::newRow("narrow page: width decides")
        << panel << QSize(700, 5000) << QRect(0, 0, 688, 1476);
    QTest::newRow("smaller than the panel: fitted exactly")
        << panel << QSize(100, 100) << QRect(0, 0, 47, 100);
    QTest::newRow("empty printable area") << panel << QSize(0, 0) << QRect();
}

void SocketPaintTest::printTarget() {
    QFETCH(QSize, panel);
    QFETCH(QSize, printable);
    QFETCH(QRect, target);
    QCOMPARE(::printTarget(panel, printable), target);
}

void SocketPaintTest::printsOnePageAtTenTimes() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("socket.pdf");
    PatternPanel panel;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, 600);
    printPanel(panel, printer);

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(pdfPageCount(pdf), 1);
    // Half-inch margins: the printable area starts 300 units from the sheet's corner.
    const int corner = 300;
    const QImage top = renderPdfArea(pdf, 600, QRect(corner - 10, corner - 10, 40, 40));
    QVERIFY2(!top.isNull(), "pdftoppm could not render the page");
    const struct {
        int x, y; // printer units from the printable area's corner
        QRgb color;
    } probes[] = {
        {-1, 5, kWhite},  {0, 0, kRed},     {9, 9, kRed},    {10, 0, kBlue},
        {19, 9, kBlue},   {20, 5, kWhite},  {0, 10, kLime},  {9, 19, kLime},
        {10, 10, kBlack}, {19, 19, kBlack}, {5, 20, kWhite},
    };
    for (const auto& p : probes) {
        const QRgb seen = top.pixel(p.x + 10, p.y + 10);
        QVERIFY2(near(seen, p.color), qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                                     .arg(p.x)
                                                     .arg(p.y)
                                                     .arg(describe(seen), describe(p.color))));
    }
    // The panel's last pixel is the block 1710..1719 x 3680..3689; the renderer may place the
    // far end of a picture this large one unit off.
    const QImage bottom = renderPdfArea(pdf, 600, QRect(corner + 1700, corner + 3670, 40, 40));
    QVERIFY(near(bottom.pixel(15, 15), kBlack));
    QVERIFY(near(bottom.pixel(8, 15), kWhite));
    QVERIFY(near(bottom.pixel(22, 15), kWhite));
    QVERIFY(near(bottom.pixel(15, 8), kWhite));
    QVERIFY(near(bottom.pixel(15, 22), kWhite));
}

// A4 at 300 dpi with half-inch margins leaves about 2180 x 3208 units: ten times (3690 tall) would
// be cut off, eight times (2952) is the most that fits.
void SocketPaintTest::tooSmallPageGetsTheShrunkPicture() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("socket.pdf");
    PatternPanel panel;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, 300);
    QVERIFY(printer.height() < 3690);
    printPanel(panel, printer);

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(pdfPageCount(pdf), 1);
    const int corner = 150;
    const QImage top = renderPdfArea(pdf, 300, QRect(corner, corner, 20, 20));
    QVERIFY(!top.isNull());
    QVERIFY(near(top.pixel(0, 0), kRed));
    QVERIFY(near(top.pixel(7, 7), kRed));
    QVERIFY(near(top.pixel(8, 0), kBlue));
    QVERIFY(near(top.pixel(15, 15), kBlack));
    QVERIFY(near(top.pixel(16, 16), kWhite));
    // The last pixel: the block 1368..1375 x 2944..2951, give or take one unit at this end.
    const QImage bottom = renderPdfArea(pdf, 300, QRect(corner + 1360, corner + 2940, 20, 20));
    QVERIFY(near(bottom.pixel(12, 8), kBlack));
    QVERIFY(near(bottom.pixel(6, 8), kWhite));
    QVERIFY(near(bottom.pixel(18, 8), kWhite));
    QVERIFY(near(bottom.pixel(12, 2), kWhite));
    QVERIFY(near(bottom.pixel(12, 14), kWhite));
}

void SocketPaintTest::pdfFileAtItsOwnResolution_data() {
    QTest::addColumn<QPageSize::PageSizeId>("page");
    QTest::addColumn<QSizeF>("pictureCm");

    // Ten 600-dpi units per pixel: 1720 x 3690 units.
    QTest::newRow("A4: ten times") << QPageSize::A4 << QSizeF(7.28, 15.62);
    // 2896 units below the margins: seven units per pixel, 1204 x 2583.
    QTest::newRow("A6: shrunk to fit") << QPageSize::A6 << QSizeF(5.10, 10.94);
}

// A PDF printer as the print dialog leaves it, at the toolkit's 1200 dpi: the picture comes out
// as large as at 600 dpi, from the corner of the printable area, and fitted to the page.
void SocketPaintTest::pdfFileAtItsOwnResolution() {
    QFETCH(QPageSize::PageSizeId, page);
    QFETCH(QSizeF, pictureCm);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("socket.pdf");
    PatternPanel panel; // red in its first pixel, black in its last: it shows its whole extent
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(page));
    printer.setPageMargins(QMarginsF(kHalfInch, kHalfInch, kHalfInch, kHalfInch),
                           QPageLayout::Point);
    QCOMPARE(printer.resolution(), 1200);
    printPanel(panel, printer);

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    constexpr int dpi = 150;
    const QSizeF sheet = QPageSize(page).size(QPageSize::Inch) * dpi;
    const QImage image = renderPdfArea(pdf, dpi, QRect(QPoint(0, 0), sheet.toSize()));
    QVERIFY2(!image.isNull(), "pdftoppm could not render the page");
    QRect picture;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!near(image.pixel(x, y), kWhite))
                picture |= QRect(x, y, 1, 1);
    const auto cm = [](int pixels) { return pixels * 2.54 / dpi; };
    const QString seen = QStringLiteral("%1 x %2 cm at %3, %4 cm")
                             .arg(cm(picture.width()))
                             .arg(cm(picture.height()))
                             .arg(cm(picture.left()))
                             .arg(cm(picture.top()));
    QVERIFY2(qAbs(cm(picture.width()) - pictureCm.width()) < 0.05, qPrintable(seen));
    QVERIFY2(qAbs(cm(picture.height()) - pictureCm.height()) < 0.05, qPrintable(seen));
    QVERIFY2(qAbs(cm(picture.left()) - 1.27) < 0.05, qPrintable(seen)); // half an inch
    QVERIFY2(qAbs(cm(picture.top()) - 1.27) < 0.05, qPrintable(seen));
}

// A PDF file in a folder that does not exist: the job cannot begin, and says so for the
// error box.
void SocketPaintTest::unwritableFileIsAPrintError() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("fehlt/socket.pdf");
    PatternPanel panel;
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf, 600);
    QString message;
    try {
        printPanel(panel, printer);
    } catch (const PrintError& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, "Der Druckauftrag konnte nicht begonnen werden.");
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(SocketPaintTest)
#include "socketpaint_test.moc"
