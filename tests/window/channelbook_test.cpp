// "Kanalbuch aus Kanalliste …" in the socket panel's context menu, with the dialogs' answers
// given by the test: the book against the command line's for the same list and settings, a
// book stopped half way, lists and files that cannot be used, the message at the end and the
// whole way by keyboard.
#include "tests/pdfprobe.h"
#include "window/application.h"
#include "window/columndialog.h"
#include "window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kBook = QStringLiteral("Kanalbuch aus Kanalliste …");

// A CHIRP export: two relays, a simplex channel, and three rows the book leaves out (off the
// raster, a shift the radio cannot make, a mode it does not have).
const QByteArray kChirpList =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Comment\r\n"
    "0,DB0ABC,145.600000,-,0.600000,Tone,88.5,FM,2-m-Relais\r\n"
    "1,DB0XYZ,438.650000,-,7.600000,Tone,67.0,FM,70-cm-Relais\r\n"
    "2,S20,145.500000,,0.000000,,88.5,FM,\"Anruf, simplex\"\r\n"
    "3,DANEBEN,145.610000,,0.000000,,88.5,FM,neben dem Raster\r\n"
    "4,DB0MIN16,439.000000,-,1.600000,Tone,88.5,FM,Ablage 1.6\r\n"
    "5,AM-Flug,144.800000,,0.000000,,88.5,AM,\r\n"
    "6,Ortsrunde,433.500000,,0.000000,,88.5,NFM,\r\n";

// A plain list: memory numbers, names, a comment, and one frequency off the raster.
const QByteArray kPlainList = "# Ortsverband\n"
                              "1 145.6125 DB0RE Relais\n"
                              "2 145.6250 DB0AB\n"
                              "3 145.5000 S20\n"
                              "4 145.6130 Daneben\n";

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct CliResult {
    int exitCode = -1;
    QString err;
};

CliResult runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(DIODENMATRIX_CLI, arguments);
    if (!cli.waitForFinished(120000))
        return {};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
}

// Every page rendered at 40 dpi, as PNG files' bytes, page 1 first.
QList<QByteArray> renderedPages(const QString& pdf, const QString& folder) {
    const QString prefix = QDir(folder).filePath(QStringLiteral("seite"));
    for (const QString& old : QDir(folder).entryList({QStringLiteral("seite*")}))
        QFile::remove(QDir(folder).filePath(old));
    if (!runTool(QStringLiteral("pdftoppm"), {"-r", "40", "-png", pdf, prefix}))
        return {};
    QList<QByteArray> pages;
    for (const QString& png :
         QDir(folder).entryList({QStringLiteral("seite*.png")}, QDir::Files, QDir::Name))
        pages << readFile(QDir(folder).filePath(png));
    return pages;
}

// What the message at the end showed, and the button to answer it with.
struct EndMessage {
    bool shown = false;
    QString text;
    QString details;
    QString more; // the informative text below
};

} // namespace

class ChannelBookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bookIsTheCommandLines_data();
    void bookIsTheCommandLines();
    void stoppedHalfWayLeavesNoFile_data();
    void stoppedHalfWayLeavesNoFile();
    void unusableListOrFileGoesToTheErrorBox_data();
    void unusableListOrFileGoesToTheErrorBox();
    void endMessageNamesTheBetterRaster();
    void endMessageOpensThePdf_data();
    void endMessageOpensThePdf();
    void keyboardAloneMakesABook();
    void unknownColumnsAreChosenFromTheFirstRows_data();
    void unknownColumnsAreChosenFromTheFirstRows();
    void columnDialogWantsTheFrequencyAndOneShift();
    void droppedListMakesItsBook();

private:
    // The dialogs answer with these files; the message at the end is answered with the button
    // of this text and recorded.
    void answer(const QString& list, const QString& book, const QString& button = "Schließen");
    void setRadio(const QList<int>& modusRasterZfRelais);

    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
    EndMessage m_end;
    QString m_suggested; // what the save dialog was offered
    QTimer m_watch;      // answers the message at the end
};

void ChannelBookTest::init() {
    m_errors.clear();
    m_end = {};
    m_suggested.clear();
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->askChannelList = [](const QString&) -> QString {
        qFatal("the open dialog would block the test");
        return {};
    };
    m_form->askBookFile = [](const QString&) -> QString {
        qFatal("the save dialog would block the test");
        return {};
    };
    m_form->openPdf = [](const QString&) -> bool {
        qFatal("no viewer in a test");
        return false;
    };
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void ChannelBookTest::cleanup() {
    m_watch.stop();
    m_watch.disconnect();
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

void ChannelBookTest::answer(const QString& list, const QString& book, const QString& button) {
    m_form->askChannelList = [list](const QString&) { return list; };
    m_form->askBookFile = [this, book](const QString& suggested) {
        m_suggested = suggested;
        return book;
    };
    m_watch.disconnect();
    connect(&m_watch, &QTimer::timeout, this, [this, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        m_end = {true, box->text(), box->detailedText(), box->informativeText()};
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button)
                b->click();
    });
    m_watch.start(10);
}

void ChannelBookTest::setRadio(const QList<int>& settings) {
    m_form->rgModus->setItemIndex(settings.at(0));
    m_form->rgModusClick();
    m_form->rgRaster->setItemIndex(settings.at(1));
    m_form->rgZF->setItemIndex(settings.at(2));
    m_form->rgRelais->setItemIndex(settings.at(3));
}

// Modus, Raster, ZF and Relais from the window as book's --modus, --raster, --zf and --relais:
// the same pages (text and pixels), the same rows left out in the same words. A CHIRP row's
// own shift wins over the window's relay.
void ChannelBookTest::bookIsTheCommandLines_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<QString>("message");
    QTest::newRow("CHIRP, relay chosen in the window")
        << kChirpList << "relais.csv" << QList<int>{0, 0, 0, 2}
        << "Kanalbuch mit 4 Kanälen auf 5 Seiten geschrieben, 3 Zeilen der Liste ausgelassen.";
    QTest::newRow("plain list, relay -0.6, 10.7 MHz")
        << kPlainList << "ov.txt" << QList<int>{0, 0, 1, 1}
        << "Kanalbuch mit 3 Kanälen auf 4 Seiten geschrieben, 1 Zeile der Liste ausgelassen.";
}

void ChannelBookTest::bookIsTheCommandLines() {
    QFETCH(QByteArray, list);
    QFETCH(QString, name);
    QFETCH(QList<int>, settings);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString listPath = writeFile(dir.filePath(name), list);
    const QString window = dir.filePath("fenster.pdf");
    setRadio(settings);
    answer(listPath, dir.filePath("fenster")); // no ending: the book is a PDF all the same
    m_form->bookAction().trigger();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(m_suggested, dir.filePath(QFileInfo(name).completeBaseName() + "-kanalbuch.pdf"));
    QVERIFY(m_end.shown);
    QCOMPARE(m_end.text, message);

    const QString cli = dir.filePath("cli.pdf");
    const CliResult run =
        runCli({"book", "--modus", QString::number(settings.at(0)), "--raster",
                QString::number(settings.at(1)), "--zf", QString::number(settings.at(2)),
                "--relais", QString::number(settings.at(3)), "--separator",
                QLocale::system().decimalPoint(), "--channels", listPath, "--output", cli});
    QCOMPARE(run.exitCode, 1); // rows left out
    // The details are the command line's lines about the rows left out.
    QCOMPARE(m_end.details.split('\n'), run.err.trimmed().split('\n'));

    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(pdfPageCount(window), pdfPageCount(cli));
    QCOMPARE(pdfPageTexts(window), pdfPageTexts(cli));
    const QList<QByteArray> fromWindow = renderedPages(window, dir.path());
    QCOMPARE(fromWindow.size(), pdfPageCount(cli));
    QVERIFY(fromWindow == renderedPages(cli, dir.path()));
}

// "Abbrechen" half way through: no book, no temporary file, and a book already there stays
// as it was; no message at the end and no error.
void ChannelBookTest::stoppedHalfWayLeavesNoFile_data() {
    QTest::addColumn<bool>("oldBook");
    QTest::newRow("no book before") << false;
    QTest::newRow("an old book kept") << true;
}

void ChannelBookTest::stoppedHalfWayLeavesNoFile() {
    QFETCH(bool, oldBook);
    QTemporaryDir dir;
    QByteArray list;
    for (int i = 0; i < 40; ++i)
        list += QByteArray::number(145.2 + i * 0.0125, 'f', 4) + " Kanal" + QByteArray::number(i) +
                '\n';
    const QString listPath = writeFile(dir.filePath("liste.txt"), list);
    const QString book = dir.filePath("buch.pdf");
    if (oldBook)
        writeFile(book, "altes Buch");
    const QStringList before = filesIn(dir.path());
    m_form->rgRaster->setItemIndex(0);
    answer(listPath, book);
    int stoppedAt = -1;
    QTimer stopper;
    connect(&stopper, &QTimer::timeout, this, [&] {
        auto* progress = m_form->findChild<QProgressDialog*>();
        if (progress && progress->value() >= progress->maximum() / 2 && stoppedAt < 0) {
            stoppedAt = progress->value();
            progress->cancel();
        }
    });
    stopper.start(0);
    m_form->bookAction().trigger();
    stopper.stop();
    QVERIFY(stoppedAt > 0);
    QVERIFY(!m_end.shown);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(filesIn(dir.path()), before);
    QCOMPARE(readFile(book), oldBook ? QByteArray("altes Buch") : QByteArray());
}

// The command line's words in the window's error box; a list that cannot be used is told
// before the save dialog asks for the book.
void ChannelBookTest::unusableListOrFileGoesToTheErrorBox_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("begins");
    QTest::newRow("list missing") << "fehlt.csv" << QByteArray() << "buch.pdf"
                                  << "Die Kanalliste '%L' lässt sich nicht lesen: ";
    QTest::newRow("list is a folder") << "ordner" << QByteArray() << "buch.pdf"
                                      << "Die Kanalliste '%L' lässt sich nicht lesen: ";
    QTest::newRow("not text") << "bild.csv" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                              << "buch.pdf"
                              << "Die Kanalliste '%L' lässt sich nicht lesen: ";
    QTest::newRow("no channel") << "leer.txt" << QByteArray("# nichts\n\n") << "buch.pdf"
                                << "Die Kanalliste '%L' enthält keinen Kanal: ";
    // Not one row computes: no save dialog, and no book of no channel.
    QTest::newRow("no row computes")
        << "daneben.txt" << QByteArray("145.61 DANEBEN\n145.605\n") << "buch.pdf"
        << "Die Kanalliste '%L' ergibt kein Kanalbuch: keine ihrer 2 "
           "Zeilen lässt sich rechnen; Zeile 1 (DANEBEN, 145.61): "
           "Rasterfehler: 145,6100 MHz liegt nicht im Raster 12,5 kHz.";
    QTest::newRow("book's folder missing")
        << "liste.txt" << QByteArray("145.6\n") << "fehlt/buch.pdf"
        << "Die Datei '%B' lässt sich nicht anlegen: ";
}

void ChannelBookTest::unusableListOrFileGoesToTheErrorBox() {
    QFETCH(QString, list);
    QFETCH(QByteArray, content);
    QFETCH(QString, book);
    QFETCH(QString, begins);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    const QString listPath = dir.filePath(list);
    if (!content.isEmpty())
        writeFile(listPath, content);
    const QString bookPath = dir.filePath(book);
    const bool listUsable = list == "liste.txt";
    m_form->rgRaster->setItemIndex(0); // as the command line's --raster 0 below
    answer(listPath, bookPath);
    if (!listUsable)
        m_form->askBookFile = [](const QString&) -> QString {
            qFatal("the save dialog opened for a list that cannot be used");
            return {};
        };
    const QStringList before = filesIn(dir.path());
    m_form->bookAction().trigger();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().startsWith(
                 QString(begins).replace("%L", listPath).replace("%B", bookPath)),
             qPrintable(m_errors.first()));
    QVERIFY(!m_end.shown);
    QCOMPARE(filesIn(dir.path()), before);

    // The command line says the same.
    const CliResult run =
        runCli({"book", "--raster", "0", "--channels", listPath, "--output", bookPath});
    QCOMPARE(run.err.section('\n', 0, 0), m_errors.first());
}

// A list on the raster the window does not show: the message says which raster in the window
// would take the rows, in the window's words, not in the command line's option.
void ChannelBookTest::endMessageNamesTheBetterRaster() {
    QTemporaryDir dir;
    answer(writeFile(dir.filePath("liste.txt"), "145.6125\n145.6375\n145.5\n"),
           dir.filePath("buch.pdf"));
    m_form->rgRaster->setItemIndex(1); // 20 kHz
    m_form->bookAction().trigger();
    QVERIFY(m_end.shown);
    QCOMPARE(m_end.text,
             "Kanalbuch mit 1 Kanal auf 2 Seiten geschrieben, 2 Zeilen der Liste ausgelassen.");
    QVERIFY2(m_end.more.contains("Die meisten Zeilen liegen nicht im Raster 20 kHz. Mit dem "
                                 "Raster 12,5 kHz (im Fenster unter „Raster“ wählen) ließen sich "
                                 "3 von 3 Kanälen rechnen."),
             qPrintable(m_end.more));
}

// "PDF öffnen" hands the book to the system's viewer; where none is set up, the error box says
// so and the book stays.
void ChannelBookTest::endMessageOpensThePdf_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("viewerStarts");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("error");
    QTest::newRow("Schließen") << "Schließen" << true << false << QString();
    QTest::newRow("PDF öffnen") << "PDF öffnen" << true << true << QString();
    QTest::newRow("no viewer") << "PDF öffnen" << false << true
                               << "Das Kanalbuch '%L' lässt sich nicht öffnen: Für PDF-Dateien "
                                  "ist kein Anzeigeprogramm eingerichtet.";
}

void ChannelBookTest::endMessageOpensThePdf() {
    QFETCH(QString, button);
    QFETCH(bool, viewerStarts);
    QFETCH(bool, opened);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString book = dir.filePath("buch.pdf");
    answer(writeFile(dir.filePath("liste.txt"), "145.6125 DB0RE\n"), book, button);
    QStringList openedPaths;
    m_form->openPdf = [&](const QString& path) {
        openedPaths << path;
        return viewerStarts;
    };
    m_form->rgRaster->setItemIndex(0);
    m_form->bookAction().trigger();
    QVERIFY(m_end.shown);
    QCOMPARE(m_end.text,
             "Kanalbuch mit 1 Kanal auf 2 Seiten geschrieben, 0 Zeilen der Liste ausgelassen.");
    QVERIFY(m_end.details.isEmpty());
    QCOMPARE(openedPaths, opened ? QStringList{book} : QStringList{});
    QCOMPARE(m_errors,
             error.isEmpty() ? QStringList{} : QStringList{QString(error).replace("%L", book)});
    QVERIFY(QFileInfo(book).size() > 0);
}

// At a fresh start, before any "Rechne": Tab to the socket, Shift+F10, Down to the book's item
// (past the disabled plan items), Enter; Enter again closes the message at the end.
void ChannelBookTest::keyboardAloneMakesABook() {
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTemporaryDir dir;
    const QString book = dir.filePath("buch.pdf");
    answer(writeFile(dir.filePath("liste.txt"), "145.6\n145.5\n"), book);
    m_watch.disconnect(); // the keyboard answers the message
    connect(&m_watch, &QTimer::timeout, this, [this] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_end = {true, box->text(), box->detailedText(), box->informativeText()};
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    m_form->btPrint->setFocus();
    QTest::keyClick(m_form->btPrint, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->Panel1);
    QTest::keyClick(m_form->Panel1, Qt::Key_F10, Qt::ShiftModifier);
    QMenu& menu = m_form->planMenu();
    QTRY_VERIFY(menu.isVisible());

    QStringList items;
    for (const QAction* action : menu.actions())
        items << (action->isSeparator() ? "—" : action->text());
    QCOMPARE(items.mid(0, 5), (QStringList{"Verdrahtungsplan speichern …",
                                           "Verdrahtungsplan drucken …", items.at(2), "—", kBook}));
    QVERIFY(!m_form->savePlanAction().isEnabled());
    QVERIFY(m_form->bookAction().isEnabled());

    for (int i = 0; i < 5 && (!menu.activeAction() || menu.activeAction()->text() != kBook); ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    QVERIFY(menu.activeAction());
    QCOMPARE(menu.activeAction()->text(), kBook);
    QTest::keyClick(&menu, Qt::Key_Return);
    QTRY_VERIFY(m_end.shown);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(pdfPageCount(book), missingPdfTools().isEmpty() ? 3 : -1);
}

// A table whose header names no frequency: the window asks which column is what, showing the
// first rows, and makes the book of the columns chosen; cancelled, nothing happens.
void ChannelBookTest::unknownColumnsAreChosenFromTheFirstRows_data() {
    QTest::addColumn<bool>("chosen");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void ChannelBookTest::unknownColumnsAreChosenFromTheFirstRows() {
    QFETCH(bool, chosen);
    QTemporaryDir dir;
    const QString book = dir.filePath("buch.pdf");
    answer(writeFile(dir.filePath("tabelle.csv"),
                     "Wer;Wo;Wie;Sonst\nDB0ABC;145,6;-0,6;x\nDB0XYZ;438,65;-7,6;y\n"),
           book);
    if (!chosen)
        m_form->askBookFile = [](const QString&) -> QString {
            qFatal("the save dialog opened after the columns were not chosen");
            return {};
        };
    QList<QStringList> shown;
    m_form->askColumns = [&](const QString&, const QList<QStringList>& preview) {
        shown = preview;
        return chosen ? std::optional(lists::ColumnChoice{.frequency = 1, .shift = 2, .name = 0})
                      : std::nullopt;
    };
    m_form->rgRaster->setItemIndex(0);
    m_form->bookAction().trigger();
    QCOMPARE(shown, (QList<QStringList>{{"Wer", "Wo", "Wie", "Sonst"},
                                        {"DB0ABC", "145,6", "-0,6", "x"},
                                        {"DB0XYZ", "438,65", "-7,6", "y"}}));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(m_end.shown, chosen);
    if (!chosen) {
        QVERIFY(filesIn(dir.path()) == QStringList{"tabelle.csv"});
        return;
    }
    QCOMPARE(m_end.text,
             "Kanalbuch mit 2 Kanälen auf 3 Seiten geschrieben, 0 Zeilen der Liste ausgelassen.");
    const QStringList pages = pdfPageTexts(book);
    if (pages.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(pages.last().contains("−7,6 MHz"), qPrintable(pages.last()));
}

void ChannelBookTest::columnDialogWantsTheFrequencyAndOneShift() {
    ColumnDialog dialog("liste.csv", {{"A", "B", "C"}, {"DB0ABC", "145,6", "145,0"}}, nullptr);
    QCOMPARE(dialog.frequency->itemText(2), "Spalte 2 (B)");
    QCOMPARE(dialog.table->item(1, 2)->text(), "145,0");
    QVERIFY(!dialog.ok->isEnabled());
    QVERIFY(!dialog.choice());
    dialog.frequency->setCurrentIndex(2);
    dialog.transmit->setCurrentIndex(3);
    QVERIFY(dialog.ok->isEnabled());
    const std::optional<lists::ColumnChoice> choice = dialog.choice();
    QVERIFY(choice);
    QCOMPARE(choice->frequency, 1);
    QCOMPARE(choice->transmit, 2);
    QCOMPARE(choice->name, -1);
    dialog.shift->setCurrentIndex(1);
    QVERIFY(!dialog.ok->isEnabled());
    QVERIFY(dialog.problem->text().contains("nicht beides"));
}

// A list dropped onto the window starts its book; a folder is no list and is not taken.
void ChannelBookTest::droppedListMakesItsBook() {
    QTemporaryDir dir;
    const QString list = writeFile(dir.filePath("liste.txt"), "145,6 M\xfchle\n");
    answer(QString(), dir.filePath("buch.pdf"));
    m_form->askChannelList = [](const QString&) -> QString {
        qFatal("a dropped list needs no open dialog");
        return {};
    };
    QMimeData folder;
    folder.setUrls({QUrl::fromLocalFile(dir.path())});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &folder, Qt::LeftButton, {});
    QApplication::sendEvent(m_form.get(), &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(list)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(m_form.get(), &drop);
    QTRY_VERIFY(m_end.shown);
    QCOMPARE(m_end.text,
             "Kanalbuch mit 1 Kanal auf 2 Seiten geschrieben, 0 Zeilen der Liste ausgelassen.");
    QCOMPARE(m_suggested, dir.filePath("liste-kanalbuch.pdf"));
    QVERIFY2(m_end.more.contains("Die Liste ist kein UTF-8-Text: gelesen als Windows-1252."),
             qPrintable(m_end.more));
}

QTEST_MAIN(ChannelBookTest)
#include "channelbook_test.moc"
