// The labelled wiring plan from the socket panel's context menu: when its actions may act, the
// menu from the mouse and the keyboard, the saved PDF against the export's for the same channel,
// the file type from the name, a file that cannot be written and the printed page.
#include "tests/pdfprobe.h"
#include "window/application.h"
#include "window/mainwindow.h"
#include "window/wiringplan.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#if DIODENMATRIX_SVG
#include <QSvgRenderer>
#endif
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Accepts the print dialog as soon as it shows.
void acceptPrintDialog() {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            dialog->accept();
        }
    });
    timer->start(10);
}

// The files in a folder, for a check that nothing (a temporary file neither) was left.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Blocks of 4 x 4 pixels whose mean differs by more than 40 of 255 in a colour: the same sheet
// drawn by two paint engines differs only where glyph edges fall a fraction of a pixel apart,
// which the mean smooths out; a line of another width or a label of another size does not.
int blocksApart(const QImage& a, const QImage& b) {
    constexpr int kBlock = 4;
    constexpr int kTolerance = 40 * kBlock * kBlock;
    if (a.size() != b.size())
        return -1;
    int apart = 0;
    for (int top = 0; top + kBlock <= a.height(); top += kBlock)
        for (int left = 0; left + kBlock <= a.width(); left += kBlock) {
            int red = 0;
            int green = 0;
            int blue = 0;
            for (int y = top; y < top + kBlock; ++y)
                for (int x = left; x < left + kBlock; ++x) {
                    red += qRed(a.pixel(x, y)) - qRed(b.pixel(x, y));
                    green += qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y));
                    blue += qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y));
                }
            if (std::max({std::abs(red), std::abs(green), std::abs(blue)}) > kTolerance)
                ++apart;
        }
    return apart;
}

} // namespace

class WiringPlanTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actionsActOnTheCalculationShown_data();
    void actionsActOnTheCalculationShown();
    void keyboardOpensTheMenu_data();
    void keyboardOpensTheMenu();
    void clickGivesThePanelTheFocus();
    void disabledItemsSayWhy_data();
    void disabledItemsSayWhy();
    void menuIsMadeAtItsFirstUse();
    void savedPdfIsTheExportsSheet();
    void endingChoosesTheFormat_data();
    void endingChoosesTheFormat();
    void unwritableFileGoesToTheErrorBox_data();
    void unwritableFileGoesToTheErrorBox();
    void printsTheSheetOnOnePage();
    void svgHasThePdfsPage();

private:
    // Mode 0, 12.5 kHz, relay -0.6 MHz: 145.6125 lies on the raster, 145.6130 does not.
    void calculate(int khz, int hz);
    void rightClickSocket();
    // Saves the plan as if the dialog had answered with this file name and filter.
    void savePlanAs(const QString& path, const QString& filter);

    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
};

void WiringPlanTest::init() {
    m_errors.clear();
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->askPlanFile = [](const QString&, const QString&) -> PlanFileChoice {
        qFatal("the save dialog would block the test");
        return {};
    };
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void WiringPlanTest::cleanup() {
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

void WiringPlanTest::calculate(int khz, int hz) {
    m_form->rgRaster->setItemIndex(0);
    m_form->rgRelais->setItemIndex(1);
    m_form->mhz->setAsInteger(145);
    m_form->khz->setAsInteger(khz);
    m_form->hz->setAsInteger(hz);
    m_form->Button1->click();
}

void WiringPlanTest::rightClickSocket() {
    const QPoint at(40, 200);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_form->Panel1->mapToGlobal(at));
    QApplication::sendEvent(m_form->Panel1, &event);
}

void WiringPlanTest::savePlanAs(const QString& path, const QString& filter) {
    m_form->askPlanFile = [path, filter](const QString&, const QString&) {
        return PlanFileChoice{path, filter};
    };
    m_form->savePlanAction().trigger();
}

// Each step changes the window; the menu then opens with a right click on the socket.
void WiringPlanTest::actionsActOnTheCalculationShown_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("fresh start") << QStringList{} << false;
    QTest::newRow("calculated") << QStringList{"on raster"} << true;
    QTest::newRow("raster error") << QStringList{"off raster"} << false;
    QTest::newRow("calculated, then a raster error")
        << QStringList{"on raster", "off raster"} << false;
    QTest::newRow("calculated, then the relay changed")
        << QStringList{"on raster", "no relay"} << false;
    QTest::newRow("calculated, then the kHz changed")
        << QStringList{"on raster", "khz 600"} << false;
    QTest::newRow("relay changed and calculated again")
        << QStringList{"on raster", "no relay", "Rechne"} << true;
    QTest::newRow("calculated, then the wiring hidden")
        << QStringList{"on raster", "zeige Dioden"} << true;
}

void WiringPlanTest::actionsActOnTheCalculationShown() {
    QFETCH(QStringList, steps);
    QFETCH(bool, enabled);
    for (const QString& step : steps) {
        if (step == "on raster")
            calculate(612, 5);
        else if (step == "off raster")
            calculate(613, 0);
        else if (step == "no relay")
            m_form->rgRelais->setItemIndex(0);
        else if (step == "khz 600")
            m_form->khz->setAsInteger(600);
        else if (step == "Rechne")
            m_form->Button1->click();
        else if (step == "zeige Dioden")
            m_form->cbDiodenAnzeigen->click();
    }
    rightClickSocket();
    QTRY_VERIFY(m_form->planMenu().isVisible());
    QCOMPARE(m_form->savePlanAction().isEnabled(), enabled);
    QCOMPARE(m_form->printPlanAction().isEnabled(), enabled);
    m_form->planMenu().close();

    // A disabled action writes nothing, even when triggered from code.
    QTemporaryDir dir;
    savePlanAs(dir.filePath("plan.pdf"), {});
    QCOMPARE(QFileInfo::exists(dir.filePath("plan.pdf")), enabled);
    QVERIFY(m_errors.isEmpty());
}

// Tab reaches the panel right after "drucken"; the menu key and Shift+F10 open its menu there.
void WiringPlanTest::keyboardOpensTheMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void WiringPlanTest::keyboardOpensTheMenu() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    calculate(612, 5);
    m_form->cbDiodenAnzeigen->setFocus();
    QTest::keyClick(m_form->cbDiodenAnzeigen, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->Panel1);

    QTest::keyClick(m_form->Panel1, Qt::Key(key), modifiers);
    QTRY_VERIFY(m_form->planMenu().isVisible());
    QVERIFY(m_form->savePlanAction().isEnabled());
    // Opened at the panel, not wherever the mouse pointer happens to be.
    QVERIFY(QRect(m_form->Panel1->mapToGlobal(QPoint(0, 0)), m_form->Panel1->size())
                .contains(m_form->planMenu().pos()));
    m_form->planMenu().close();

    // F10 alone is no menu key.
    QTest::keyClick(m_form->Panel1, Qt::Key_F10);
    QTest::qWait(20);
    QVERIFY(!m_form->planMenu().isVisible());
}

// A click on the socket, on a pad or on the bare panel, gives the panel the focus, so that the
// menu key then opens the panel's menu and not that of the memo that had the focus.
void WiringPlanTest::clickGivesThePanelTheFocus() {
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    calculate(612, 5);
    for (QWidget* target :
         {static_cast<QWidget*>(m_form->Panel1->pp20),
          static_cast<QWidget*>(m_form->Panel1->sockel), static_cast<QWidget*>(m_form->Panel1)}) {
        m_form->Ergebnis->setFocus();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), m_form->Panel1);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    QTRY_VERIFY(m_form->planMenu().isVisible());
    m_form->planMenu().close();
}

// While the items are disabled, the menu says why, in words that the mouse (tooltip), the
// keyboard (Down reaches the line) and a screen reader (the line and the menu's description)
// all get; right after a raster error the reason is the raster error.
void WiringPlanTest::disabledItemsSayWhy_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("reason");
    const QString rechne = "Erst „Rechne“ drücken: der Plan gilt für die Frequenz und die "
                           "Einstellungen, die das Fenster zeigt.";
    const QString raster = "Kein Plan: die Frequenz liegt nicht im gewählten Raster "
                           "(Raster-Fehler). Frequenz oder Raster ändern und „Rechne“ drücken.";
    QTest::newRow("at start") << QStringList{} << rechne;
    QTest::newRow("after a raster error") << QStringList{"off raster"} << raster;
    QTest::newRow("raster error, then the kHz changed")
        << QStringList{"off raster", "khz 600"} << rechne;
    QTest::newRow("calculated, then a raster error")
        << QStringList{"on raster", "off raster"} << raster;
    QTest::newRow("calculated, then the kHz changed")
        << QStringList{"on raster", "khz 600"} << rechne;
    QTest::newRow("calculated") << QStringList{"on raster"} << QString();
}

void WiringPlanTest::disabledItemsSayWhy() {
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    for (const QString& step : steps) {
        if (step == "on raster")
            calculate(612, 5);
        else if (step == "off raster")
            calculate(613, 0);
        else if (step == "khz 600")
            m_form->khz->setAsInteger(600);
    }
    m_form->Panel1->setFocus();
    QTest::keyClick(m_form->Panel1, Qt::Key_Menu);
    QMenu& menu = m_form->planMenu();
    QTRY_VERIFY(menu.isVisible());
    for (QAction* action : {&m_form->savePlanAction(), &m_form->printPlanAction()}) {
        QCOMPARE(action->isEnabled(), reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(action->toolTip(), reason);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->text(QAccessible::Description), reason);
    auto* line = menu.findChild<QLabel*>("planReason");
    QVERIFY(line);
    QCOMPARE(line->isVisible(), !reason.isEmpty());
    if (!reason.isEmpty()) {
        QCOMPARE(line->text(), reason);
        // Down lands on the line, which a screen reader reads by its text.
        QTest::keyClick(&menu, Qt::Key_Down);
        QVERIFY(menu.activeAction());
        QCOMPARE(menu.activeAction()->text(), reason);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&menu);
        QAccessibleInterface* item = iface->child(menu.actions().indexOf(menu.activeAction()));
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), reason);
    }
    menu.close();
}

// The window's first frame does without the menu: it is made when first opened.
void WiringPlanTest::menuIsMadeAtItsFirstUse() {
    QVERIFY(m_form->findChildren<QMenu*>().isEmpty());
    rightClickSocket();
    QTRY_VERIFY(m_form->planMenu().isVisible());
    QCOMPARE(m_form->findChildren<QMenu*>().size(), 1);
    m_form->planMenu().close();
}

// The window's plan is the export's sheet for the same channel: the same text in the same
// places and the same page, pixel for pixel when both are rendered.
void WiringPlanTest::savedPdfIsTheExportsSheet() {
    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    calculate(612, 5);
    QTemporaryDir dir;
    savePlanAs(dir.filePath("fenster"), "PDF-Dokument (*.pdf)"); // no ending: the filter's
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const QString window = dir.filePath("fenster.pdf");
    QVERIFY(QFileInfo::exists(window));

    const QString exported = dir.filePath("export.pdf");
    QProcess cli;
    cli.start(DIODENMATRIX_CLI, {"export", "--raster", "12.5", "--relais", "-0.6", "--output",
                                 exported, "145", "612", "5"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    QCOMPARE(pdfPageCount(window), 1);
    QCOMPARE(pdfPageSize(window), pdfPageSize(exported));
    const QString text = pdfText(window);
    QVERIFY(text.contains("Diodenmatrix für 145,6125 MHz"));
    QVERIFY(text.contains("Relais −0,6 MHz"));
    QVERIFY(text.contains("Stückliste"));
    QCOMPARE(text, pdfText(exported));
    const QRect page(0, 0, 414, 585); // A4 at 50 dpi
    const QImage windowPage = renderPdfArea(window, 50, page);
    QVERIFY(!windowPage.isNull());
    QCOMPARE(windowPage, renderPdfArea(exported, 50, page));
}

void WiringPlanTest::endingChoosesTheFormat_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    const QString pdf = "PDF-Dokument (*.pdf)";
    const QString svg = "SVG-Grafik (*.svg)";
    const QString png = "PNG-Bild (*.png)";
    const int asPdf = int(sheet::Format::Pdf);
    const int asSvg = int(sheet::Format::Svg);
    const int asPng = int(sheet::Format::Png);
    QTest::newRow("no ending, PDF chosen") << "/a/plan" << pdf << "/a/plan.pdf" << asPdf;
    if (sheet::kWritesSvg) {
        QTest::newRow("no ending, SVG chosen") << "/a/plan" << svg << "/a/plan.svg" << asSvg;
        QTest::newRow("ending beats the filter") << "/a/plan.svg" << pdf << "/a/plan.svg" << asSvg;
    } else {
        // A build without Qt Svg offers no SVG: ".svg" is part of the name like any other.
        QTest::newRow("no SVG: .svg is a name")
            << "/a/plan.svg" << pdf << "/a/plan.svg.pdf" << asPdf;
    }
    QTest::newRow("PNG ending beats the filter") << "/a/plan.png" << pdf << "/a/plan.png" << asPng;
    QTest::newRow("ending in capitals") << "/a/PLAN.PNG" << pdf << "/a/PLAN.PNG" << asPng;
    QTest::newRow("a frequency as the name") << "/a/145.6125" << png << "/a/145.6125.png" << asPng;
    QTest::newRow("no filter") << "/a/plan" << QString() << "/a/plan.pdf" << asPdf;
}

void WiringPlanTest::endingChoosesTheFormat() {
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(int, format);
    const PlanTarget target = planTarget({path, filter});
    QCOMPARE(target.path, written);
    QCOMPARE(int(target.format), format);
}

// The reason in German in the window's error box, and no file or temporary file left behind.
void WiringPlanTest::unwritableFileGoesToTheErrorBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "fehlt/plan.pdf"
                                    << "Den Ordner";
    QTest::newRow("name of a folder") << "ordner.pdf"
                                      << "Das ist ein Ordner, keine Datei.";
}

void WiringPlanTest::unwritableFileGoesToTheErrorBox() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    calculate(612, 5);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("ordner.pdf"));
    savePlanAs(dir.filePath(name), {});
    QCOMPARE(m_errors.size(), 1);
    // The path as the platform writes it: with backslashes on Windows.
    QVERIFY2(m_errors.first().startsWith("Die Datei '" +
                                         QDir::toNativeSeparators(dir.filePath(name)) +
                                         "' lässt sich nicht anlegen: "),
             qPrintable(m_errors.first()));
    QVERIFY2(m_errors.first().contains(reason), qPrintable(m_errors.first()));
    QCOMPARE(filesIn(dir.path()), QStringList());
    QVERIFY(QFileInfo(dir.filePath("ordner.pdf")).isDir());
}

// One page with the labelled sheet, as the saved PDF shows it on a page of the same margins;
// the printer keeps its resolution for "drucken".
void WiringPlanTest::printsTheSheetOnOnePage() {
#ifdef _WIN32
    QSKIP("Windows' print dialog is native and serves no PDF printer: nothing here for a test "
          "to answer");
#endif
    calculate(612, 5);
    QTemporaryDir dir;
    const QString printed = dir.filePath("gedruckt.pdf");
    QPrinter& printer = m_form->PlanPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const int resolution = printer.resolution();
    acceptPrintDialog();
    m_form->printPlanAction().trigger();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(printer.resolution(), resolution);

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(pdfPageCount(printed), 1);
    const QString text = pdfText(printed);
    QVERIFY2(text.contains("Diodenmatrix für 145,6125 MHz"), qPrintable(text));
    QVERIFY(text.contains("Stückliste"));
    savePlanAs(dir.filePath("gespeichert.pdf"), {});
    const QRect page(0, 0, 414, 585); // A4 at 50 dpi
    const QImage printedPage = renderPdfArea(printed, 50, page);
    QVERIFY(!printedPage.isNull());
    QCOMPARE(blocksApart(printedPage, renderPdfArea(dir.filePath("gespeichert.pdf"), 50, page)), 0);
}

// The SVG plan declares the PDF's page, A4, and shows the sheet on it where the PDF does, so
// that it prints on one page from any viewer.
void WiringPlanTest::svgHasThePdfsPage() {
#if !DIODENMATRIX_SVG
    QSKIP("this build writes no SVG");
#else
    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    calculate(612, 5);
    QTemporaryDir dir;
    savePlanAs(dir.filePath("plan.svg"), {});
    savePlanAs(dir.filePath("plan.pdf"), {});
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));

    QFile file(dir.filePath("plan.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), u"svg");
    const auto millimetres = [&xml](const char* attribute) {
        QString value = xml.attributes().value(QLatin1String(attribute)).toString();
        return value.endsWith("mm") ? value.chopped(2).toDouble() : -1.0;
    };
    const QSizeF pdfPage = pdfPageSize(dir.filePath("plan.pdf")) * 25.4 / 72;
    QVERIFY2(qAbs(millimetres("width") - pdfPage.width()) < 0.2 &&
                 qAbs(millimetres("height") - pdfPage.height()) < 0.2,
             qPrintable(QString("SVG %1 x %2 mm, PDF %3 x %4 mm")
                            .arg(millimetres("width"))
                            .arg(millimetres("height"))
                            .arg(pdfPage.width())
                            .arg(pdfPage.height())));

    const QRect page(0, 0, 414, 585); // A4 at 50 dpi
    QImage svgPage(page.size(), QImage::Format_RGB32);
    svgPage.fill(Qt::white);
    QPainter painter(&svgPage);
    QSvgRenderer(dir.filePath("plan.svg"))
        .render(&painter, QRectF(0, 0, 210 * 50 / 25.4, 297 * 50 / 25.4));
    painter.end();
    // Two renderers (Qt Svg, poppler) part only in a few blocks where edges fall; a sheet of
    // another size or in another place differs in hundreds.
    const int apart = blocksApart(svgPage, renderPdfArea(dir.filePath("plan.pdf"), 50, page));
    QVERIFY2(apart >= 0 && apart <= 8, qPrintable(QString::number(apart)));
#endif
}

QTEST_MAIN(WiringPlanTest)
#include "wiringplan_test.moc"
