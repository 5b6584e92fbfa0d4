// The socket view in the main window: the pads and pin circles found by name and kind, the
// wiring as the window shows it after a calculation, a raster error and the "zeige Dioden"
// switch, the socket panel on its own as the export draws it, and "drucken" through the print
// dialog into a PDF file.

#include "drawing/socketpanel.h"
#include "drawing/socketpins.h"
#include "matrix/matrix.h"
#include "tests/pdfprobe.h"
#include "tests/recordingcanvas.h"
#include "window/application.h"
#include "window/mainwindow.h"
#include "wiring/diodedrawing.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using Calls = std::vector<std::string>;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);

// Pins 1 to 3 of the stored layout on the socket body's canvas.
const Calls kBuses = {
    "brush 000000", "pen 000000", "polyline 26,16 81,16 81,5 81,340", "ellipse 77,12 85,20",
    "brush 0000FF", "pen 0000FF", "polyline 26,40 71,40 71,5 71,340", "ellipse 67,36 75,44",
    "brush 00FF00", "pen 00FF00", "polyline 26,64 61,64 61,5 61,340", "ellipse 57,60 65,68",
};

// Places in Panel1 (the socket body sits at 14, 10 in it) and what example 1, mode 0 at
// 12.5 kHz with 145 / 612 / 5, shows there.
struct Probe {
    const char* what;
    QPoint at;
    QRgb example1;
    QRgb rasterError;
};
const Probe kProbes[] = {
    // the ring of a pin circle, between its outline and the silver centre dot
    {"pin 28 (p16)", {139, 26}, kBlack, kWhite},
    {"pin 26 (p14)", {139, 74}, kWhite, kWhite},
    {"pin 24 (p12)", {139, 122}, kRed, kWhite},
    {"pin 21 (p9)", {139, 194}, kLime, kWhite},
    {"pin 14 (p2)", {19, 338}, kBlack, kWhite},
    {"pin 1 (pinS1)", {19, 26}, kBlack, kBlack},
    {"bus 1", {95, 300}, kBlack, kBlack},
    {"bus 2", {85, 300}, kRed, kRed},
    {"bus 3", {75, 300}, kLime, kLime},
    // the buses from their top end over the yellow marker at the socket's top end
    {"bus 1 over the marker", {95, 15}, kBlack, kBlack},
    {"bus 1 over the marker's lower edge", {95, 24}, kBlack, kBlack},
    {"bus 2 over the marker", {85, 20}, kRed, kRed},
    {"bus 3 over the marker", {75, 20}, kLime, kLime},
    {"pin 24's diode triangle", {120, 122}, kRed, kWhite},
    {"pin 24's cathode bar", {115, 126}, kRed, kWhite},
    {"pin 21's line", {100, 194}, kLime, kWhite},
    {"pin 21's dot beside bus 3", {72, 194}, kLime, kWhite},
};

QString describe(QRgb c) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

bool near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8;
}

// Windows shows its own print dialog, modal outside Qt, for the printers Windows knows: no
// test can answer it, and a PDF file is no such printer. What printing does with the PDF
// printer itself is checked in socketpaint_test on every system.
const char* const kNativePrintDialog =
    "Windows' print dialog is native and serves no PDF printer: nothing here for a test to answer";

// Closes the print dialog once it is open, as the user would: Print or Cancel.
void answerPrintDialog(bool print) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, print] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            print ? dialog->accept() : dialog->reject();
        }
    });
    timer->start(10);
}

// The size of what page 1 shows, in millimetres: everything that is not white, measured at
// 100 dpi; an empty size when the page cannot be rendered.
QSizeF printedMillimetres(const QString& pdf) {
    constexpr int kDpi = 100;
    const QSizeF points = pdfPageSize(pdf);
    const QImage page = renderPdfArea(
        pdf, kDpi,
        QRect(0, 0, qCeil(points.width() / 72 * kDpi), qCeil(points.height() / 72 * kDpi)));
    if (page.isNull())
        return {};
    QRect shown;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 240)
                shown |= QRect(x, y, 1, 1);
    return QSizeF(shown.size()) * 25.4 / kDpi;
}

} // namespace

class SocketViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formLayoutGivesTheWiringOfItsTables();
    void pinsOfTheWrongKindAreSkipped();
    void mouseReachesTheSocketThroughTheWiring();
    void example1();
    void rasterErrorLeavesTheBusesAlone();
    void panelOfItsOwnShowsAResult();
    void zeigeDiodenSwitchesTheWiring();
    void printsThePanelTenTimesOnOnePage();
    void druckenKeepsItsSizeAfterAPlanPrint();
    void printDialogOffersNoPageRange();
    void cancelledDialogPrintsNothing();
    void unwritableFileGoesToTheErrorBox();
    void noPrinterGoesToTheErrorBox();

private:
    void calculate(int raster, int khz, int hz);
    QImage onScreen() const; // Panel1 as the window shows it now, not painted afresh
    void checkProbes(const QImage& panel, bool rasterError) const;
    Calls recordWiring() const;
    void setUpPdf(const QString& file);

    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
};

void SocketViewTest::init() {
    m_errors.clear();
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void SocketViewTest::cleanup() {
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

void SocketViewTest::calculate(int raster, int khz, int hz) {
    m_form->rgRaster->setItemIndex(raster);
    m_form->mhz->setAsInteger(145);
    m_form->khz->setAsInteger(khz);
    m_form->hz->setAsInteger(hz);
    m_form->Button1->click();
    QCoreApplication::processEvents();
}

QImage SocketViewTest::onScreen() const {
    QCoreApplication::processEvents();
    const QPoint corner = m_form->Panel1->mapTo(m_form.get(), QPoint(0, 0));
    return m_form->screen()
        ->grabWindow(m_form->winId(), corner.x(), corner.y(), m_form->Panel1->width(),
                     m_form->Panel1->height())
        .toImage();
}

void SocketViewTest::checkProbes(const QImage& panel, bool rasterError) const {
    for (const Probe& probe : kProbes) {
        const QRgb expected = rasterError ? probe.rasterError : probe.example1;
        const QRgb seen = panel.pixel(probe.at);
        QVERIFY2(seen == expected, qPrintable(QStringLiteral("%1 at (%2, %3): %4 instead of %5")
                                                  .arg(probe.what)
                                                  .arg(probe.at.x())
                                                  .arg(probe.at.y())
                                                  .arg(describe(seen), describe(expected))));
    }
}

Calls SocketViewTest::recordWiring() const {
    RecordingCanvas canvas;
    const SocketPins pins(*m_form);
    wiring::DrawDiodes(canvas, pins,
                       {.showDiodes = true,
                        .pin1Left = m_form->Panel1->pp1->x(),
                        .socketHeight = m_form->Panel1->sockel->height()});
    return canvas.calls;
}

void SocketViewTest::formLayoutGivesTheWiringOfItsTables() {
    QCOMPARE(recordWiring(), kBuses);
    m_form->Panel1->p8->setBrushColor(clRed); // pin 20
    Calls expected = kBuses;
    expected.insert(expected.end(), {"brush 0000FF", "pen 0000FF", "polyline 116,208 71,208",
                                     "ellipse 67,204 75,212", "polygon 111,203 111,213 101,208",
                                     "polyline 101,203 101,213"});
    QCOMPARE(recordWiring(), expected);
}

// A label named like pin 20's circle, a shape named like pin 21's pad: both pins are left out,
// pin 28 is still drawn.
void SocketViewTest::pinsOfTheWrongKindAreSkipped() {
    m_form->Panel1->p8->setBrushColor(clRed);
    m_form->Panel1->p9->setBrushColor(clLime);
    m_form->Panel1->p16->setBrushColor(clBlack);
    m_form->Panel1->p8->setObjectName("p8 aside");
    auto* label = new QLabel(m_form->Panel1->pp20);
    label->setObjectName("p8");
    m_form->Panel1->pp21->setObjectName("pp21 aside");
    auto* shape = new Shape(m_form->Panel1);
    shape->setObjectName("pp21");
    shape->setGeometry(m_form->Panel1->pp21->geometry());

    Calls expected = kBuses;
    expected.insert(expected.end(),
                    {"brush 000000", "pen 000000", "polyline 116,21 81,21", "ellipse 77,17 85,25"});
    QCOMPARE(recordWiring(), expected);
}

// The wiring lies over the socket body, yet the mouse, and with it the body's hint, reaches the
// body and the pin pads beneath.
void SocketViewTest::mouseReachesTheSocketThroughTheWiring() {
    QCOMPARE(m_form->Panel1->childAt(95, 200), m_form->Panel1->sockel); // on bus 1
    QCOMPARE(m_form->Panel1->childAt(50, 150), m_form->Panel1->sockel);
    QCOMPARE(m_form->Panel1->childAt(19, 26), m_form->Panel1->pinS1);
}

void SocketViewTest::example1() {
    calculate(0, 612, 5);
    checkProbes(m_form->Panel1->grab().toImage(), false);
    checkProbes(onScreen(), false);
}

// The pins turn white; the socket body, which draws the wiring itself, shows the buses alone at
// once (not only at the next paint of the window) and on every later paint.
void SocketViewTest::rasterErrorLeavesTheBusesAlone() {
    calculate(0, 612, 5);
    calculate(1, 625, 0);
    QVERIFY(m_form->lbFehler->isVisible());
    checkProbes(onScreen(), true);
    checkProbes(m_form->Panel1->grab().toImage(), true);
    m_form->Panel1->sockel->repaint();
    checkProbes(onScreen(), true);
}

// A socket panel outside the window, as the export draws it: a result shows on it as in the
// window, the wiring and the pads' descriptions included; a raster error leaves the buses alone.
void SocketViewTest::panelOfItsOwnShowsAResult() {
    SocketPanel panel;
    TMatrixInput input; // example 1
    input.Raster = kRasterFirst;
    input.MhzText = "145";
    input.KhzValue = 612;
    input.HzValue = 5;
    input.DecimalSeparator = ",";
    panel.showResult(ComputeMatrix(input));
    checkProbes(panel.grab().toImage(), false);
    QCOMPARE(panel.pinAccessibleName(24), "Pin 24: Diode an Pin 2");
    QCOMPARE(panel.pinAccessibleName(28), "Pin 28: direkt an Pin 1");

    input.KhzValue = 625;
    panel.showResult(ComputeMatrix(input));
    checkProbes(panel.grab().toImage(), true);
    QCOMPARE(panel.pinAccessibleName(24), "Pin 24: kein Ergebnis (Raster-Fehler)");
}

void SocketViewTest::zeigeDiodenSwitchesTheWiring() {
    calculate(0, 612, 5);
    m_form->cbDiodenAnzeigen->click();
    QVERIFY(!m_form->cbDiodenAnzeigen->isChecked());
    QImage panel = onScreen();
    for (const QPoint at : {QPoint(85, 300), QPoint(120, 122), QPoint(100, 194)})
        QCOMPARE(describe(panel.pixel(at)), describe(kWhite));
    QCOMPARE(describe(panel.pixel(139, 122)), describe(kRed)); // the pins keep their colours
    // A calculation with the box off colours the pins and draws no wiring.
    calculate(0, 612, 5);
    QCOMPARE(describe(onScreen().pixel(85, 300)), describe(kWhite));

    m_form->cbDiodenAnzeigen->click();
    checkProbes(onScreen(), false);
}

void SocketViewTest::setUpPdf(const QString& file) {
    QPrinter& printer = m_form->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file); // at the toolkit's 1200 dpi: the print brings it to 600
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point); // half an inch
}

void SocketViewTest::printsThePanelTenTimesOnOnePage() {
#ifdef _WIN32
    QSKIP(kNativePrintDialog);
#endif
    calculate(0, 612, 5);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sockel.pdf");
    setUpPdf(pdf);
    answerPrintDialog(true);
    m_form->btPrint->click();
    QVERIFY(m_errors.isEmpty());

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(pdfPageCount(pdf), 1);
    // From the corner of the printable area, 300 units in at 600 dpi, each panel pixel a
    // 10 x 10 block: the probes' pixels land at ten times their place.
    const int corner = 300;
    const QImage page = renderPdfArea(pdf, 600, QRect(corner, corner, 1720, 3690));
    QVERIFY2(!page.isNull(), "pdftoppm could not render the page");
    for (const Probe& probe : kProbes) {
        const QRgb seen = page.pixel(probe.at * 10 + QPoint(5, 5));
        QVERIFY2(near(seen, probe.example1),
                 qPrintable(QStringLiteral("%1: %2").arg(probe.what, describe(seen))));
    }
    // Bus 2 is one pixel wide on screen: ten units on paper, with white on both sides.
    QVERIFY(near(page.pixel(851, 3005), kRed));
    QVERIFY(near(page.pixel(858, 3005), kRed));
    QVERIFY(near(page.pixel(848, 3005), kWhite));
    QVERIFY(near(page.pixel(861, 3005), kWhite));

    // A second print is a job of its own, again of one page.
    QVERIFY(QFile::remove(pdf));
    answerPrintDialog(true);
    m_form->btPrint->click();
    QCOMPARE(pdfPageCount(pdf), 1);
}

// "drucken" gives the panel at ten printer units a pixel (600 dpi on a PDF printer: 72.8 x
// 156.2 mm) before and after a wiring plan was printed on a landscape page: each kind of print
// keeps the printer and the settings chosen for it.
void SocketViewTest::druckenKeepsItsSizeAfterAPlanPrint() {
#ifdef _WIN32
    QSKIP(kNativePrintDialog);
#endif
    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QSizeF expected(1720 * 25.4 / 600, 3690 * 25.4 / 600);
    const auto checkPrint = [&expected](const QString& pdf) {
        const QSizeF size = printedMillimetres(pdf);
        QVERIFY2(qAbs(size.width() - expected.width()) < 0.6 &&
                     qAbs(size.height() - expected.height()) < 0.6,
                 qPrintable(QString("%1 x %2 mm").arg(size.width()).arg(size.height())));
        const QSizeF page = pdfPageSize(pdf);
        QVERIFY2(page.width() < page.height(), "a portrait page");
    };
    calculate(0, 612, 5);
    QTemporaryDir dir;
    const QString panel = dir.filePath("sockel.pdf");
    setUpPdf(panel);
    answerPrintDialog(true);
    m_form->btPrint->click();
    checkPrint(panel);
    QVERIFY(QFile::remove(panel));

    QPrinter& plan = m_form->PlanPrinter();
    plan.setOutputFormat(QPrinter::PdfFormat);
    plan.setOutputFileName(dir.filePath("plan.pdf"));
    plan.setPageOrientation(QPageLayout::Landscape);
    plan.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    answerPrintDialog(true);
    m_form->printPlanAction().trigger();
    QVERIFY(QFile::exists(dir.filePath("plan.pdf")));

    answerPrintDialog(true);
    m_form->btPrint->click();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    checkPrint(panel);
}

// The dialog with its options opened: the printer, the copies, but no page range to choose;
// also when it opens a second time and lays out its options anew.
void SocketViewTest::printDialogOffersNoPageRange() {
#ifdef _WIN32
    QSKIP(kNativePrintDialog);
#endif
    for (const char* time : {"first", "second"}) {
        QStringList offered;
        bool copiesShown = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->deleteLater();
            // "Optionen >>", unless the options are open from the last time.
            const auto* copies = dialog->findChild<QWidget*>(QStringLiteral("copies"));
            for (auto* box : dialog->findChildren<QDialogButtonBox*>())
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) != QDialogButtonBox::AcceptRole &&
                        box->buttonRole(button) != QDialogButtonBox::RejectRole && copies &&
                        !copies->isVisibleTo(dialog))
                        button->click();
            const QRegularExpression pages(QStringLiteral("page|seite|range|bereich"),
                                           QRegularExpression::CaseInsensitiveOption);
            for (QWidget* w : dialog->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(dialog))
                    continue;
                QString text;
                if (auto* button = qobject_cast<QAbstractButton*>(w))
                    text = button->text();
                else if (auto* label = qobject_cast<QLabel*>(w))
                    text = label->text();
                else if (auto* group = qobject_cast<QGroupBox*>(w))
                    text = group->title();
                if (text.contains(pages) || w->objectName() == u"from" ||
                    w->objectName() == u"to" || w->objectName() == u"pagesLineEdit")
                    offered << QStringLiteral("%1 '%2'").arg(w->objectName(), text);
                copiesShown |= w->objectName() == u"copies";
            }
            dialog->reject();
        });
        timer->start(10);
        m_form->btPrint->click();
        QVERIFY2(copiesShown, time);
        QVERIFY2(offered.isEmpty(), qPrintable(time + QStringLiteral(": ") + offered.join(u", ")));
    }
}

void SocketViewTest::cancelledDialogPrintsNothing() {
#ifdef _WIN32
    QSKIP(kNativePrintDialog);
#endif
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sockel.pdf");
    setUpPdf(pdf);
    answerPrintDialog(false);
    m_form->btPrint->click();
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m_errors.isEmpty());
}

void SocketViewTest::unwritableFileGoesToTheErrorBox() {
#ifdef _WIN32
    QSKIP(kNativePrintDialog);
#endif
    QTemporaryDir dir;
    setUpPdf(dir.filePath("fehlt/sockel.pdf")); // a folder that does not exist
    answerPrintDialog(true);
    m_form->btPrint->click();
    QCOMPARE(m_errors, QStringList{"Der Druckauftrag konnte nicht begonnen werden."});
}

// Where Windows knows no printer, Qt's printer is a PDF file, which Windows' print dialog
// refuses without showing anything: "drucken" says why instead of doing nothing.
void SocketViewTest::noPrinterGoesToTheErrorBox() {
#ifdef _WIN32
    QTemporaryDir dir;
    setUpPdf(dir.filePath("sockel.pdf"));
    m_form->btPrint->click();
    QCOMPARE(m_errors,
             QStringList{"Es ist kein Drucker eingerichtet. Bitte in Windows einen Drucker "
                         "hinzufügen (etwa „Microsoft Print to PDF“) und noch einmal drucken."});
    QVERIFY(!QFile::exists(dir.filePath("sockel.pdf")));
#else
    QSKIP("Windows only: elsewhere Qt's own print dialog prints into a PDF file");
#endif
}

QTEST_MAIN(SocketViewTest)
#include "socketview_test.moc"
