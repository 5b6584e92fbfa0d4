// Text typed, pasted or dropped into the three frequency fields, then "Rechne": each field ends
// in a text that shows the number the calculation reads, limits give the limit at once, the Hz
// field wraps, and no text reads as 0 while it shows other digits.
#include "matrix/matrix.h"
#include "window/application.h"
#include "window/mainwindow.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// Every row starts from 145 / 612 / 5 (2m / 70cm, 145.6125 MHz on the 12.5 kHz raster) or from
// 145 / 612 / 25 (KF81, on the 5 kHz raster), with the field's separator "," of the German locale.
constexpr qint64 kStartMhz = 145;
constexpr qint64 kStartKhz = 612;
// One digit for the 100 Hz place: with the two zeros of the label behind it, 5 reads as 500 Hz,
// the ".5" of 612.5 kHz.
constexpr qint64 kStartHz2m70cm = 5;
// Two digits and one zero from the label: 25 reads as 250 Hz.
constexpr qint64 kStartHzKf = 25;

// How the text gets into the field.
enum How {
    Typed,     // key by key
    Pasted,    // Ctrl+V from the clipboard
    MenuPaste, // the context menu's paste, QLineEdit::paste()
    Dropped,   // dragged in from elsewhere, at the end of the text
};

// Where: over the whole text (selected first), behind it, or in front of it.
enum At { All, End, Start };

// The memo's toPlainText() separates lines with a bare "\n", so a "\r\n" in the calculated text
// has to be reduced before the two can be compared.
QString memoText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Delivered through the application as the drag machinery does: only a widget at that place
// that takes drops gets them.
void drop(QWidget* editor, const QString& text) {
    // Lives on the stack: sendEvent() returns only after delivery, so the data outlasts the three
    // events that point to it.
    QMimeData mime;
    mime.setText(text);
    // Two pixels from the right edge and at half height, so that the place lies behind a short
    // text.
    const QPointF at(editor->width() - 2, editor->height() / 2);
    // The enter event has to come first. QApplication remembers the widget that accepts it and
    // hands the move and the drop to that widget; when nobody accepts, the later two reach nobody
    // and the text stays as it was.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &dropped);
}

} // namespace

// Qt Test runs a test slot once for each row of its _data twin, with init() before and cleanup()
// after, so a row never sees the field texts or messages of the row before it.
class FrequencyEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterThenCalculate_data();
    void enterThenCalculate();
    void wholeFrequencyPasted_data();
    void wholeFrequencyPasted();

private:
    std::unique_ptr<TForm1> m_form;
    // Messages the form raised during the current row, in order. The tests compare the whole list,
    // so an unexpected message fails a row just as a wrong one does.
    QStringList m_errors;
    // The sink that init() found in place; cleanup() puts it back.
    Application::ErrorSink m_previousSink;
};

void FrequencyEntryTest::init() {
    m_errors.clear();
    // Set before the form is built, so that a message raised during its construction is collected
    // too.
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    m_form->activateWindow();
    // Focus moves, and leaving a field tidies it, only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void FrequencyEntryTest::cleanup() {
    // The form goes first, while the sink that writes to m_errors is still in place; only then
    // does the earlier sink return.
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

void FrequencyEntryTest::enterThenCalculate_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("mode");
    // The two enums travel as int; row() casts them on the way in, and the test casts or compares
    // them on the way out.
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("text");
    // What the three fields show after "Rechne", and what the calculation reads.
    QTest::addColumn<QString>("mhz");
    // These texts serve twice: the test expects them in the fields and also builds from them the
    // input for its own calculation.
    QTest::addColumn<QString>("khz");
    QTest::addColumn<QString>("hz");

    // The largest unsigned 64-bit number, 18446744073709551615, also has 20 digits but is smaller.
    // A plain conversion fails here and yields 0, while the rows expect a limit or a wrapped
    // value.
    const QString huge = "99999999999999999999"; // beyond 64 bits
    const QString hugeNegative = "-" + huge;
    // The values are streamed in the order of the columns above; a new column needs its place in
    // both.
    auto row = [](const char* name, const char* field, int mode, How how, At at,
                  const QString& text, const char* mhz, const char* khz, const char* hz) {
        QTest::newRow(name) << QString(field) << mode << int(how) << int(at) << text << QString(mhz)
                            << QString(khz) << QString(hz);
    };

    row("mhz: 750 typed becomes 500", "mhz", 0, Typed, All, "750", "500", "612", "5");
    // The 9 makes it 9145, which is above 500. The same move in the kHz field is refused instead,
    // because three characters already fill that field.
    row("mhz: 9 typed in front of 145 becomes 500", "mhz", 0, Typed, Start, "9", "500", "612", "5");
    row("mhz: -7 typed becomes 0", "mhz", 0, Typed, All, "-7", "0", "612", "5");
    // keyClicks() turns "\b" into the Backspace key, which deletes the selected text. The field is
    // then empty until the click on "Rechne" takes the focus away.
    row("mhz: emptied, Rechne shows 0", "mhz", 0, Typed, All, "\b", "0", "612", "5");
    row("mhz: a lone minus, Rechne shows 0", "mhz", 0, Typed, All, "-", "0", "612", "5");
    row("mhz: 20 digits pasted become 500", "mhz", 0, Pasted, All, huge, "500", "612", "5");
    row("mhz: 20 digits pasted behind 145 become 500", "mhz", 0, Pasted, End, huge, "500", "612",
        "5");
    row("mhz: 20 digits from the menu become 500", "mhz", 0, MenuPaste, All, huge, "500", "612",
        "5");
    row("mhz: a huge negative number pasted becomes 0", "mhz", 0, Pasted, All, hugeNegative, "0",
        "612", "5");
    // A pasted separator makes the text a whole frequency, so the other two fields change as well:
    // 14 MHz, 500 kHz, 0 Hz.
    row("mhz: 14,5 pasted is 14,5 MHz", "mhz", 0, Pasted, All, "14,5", "14", "500", "0");
    // Although the whole text was selected, a refused paste leaves the old 145 standing.
    row("mhz: an exponent pasted is refused", "mhz", 0, Pasted, All, "1e2", "145", "612", "5");
    row("mhz: a drop is refused", "mhz", 0, Dropped, End, huge, "145", "612", "5");

    row("khz: e typed behind 612 is refused", "khz", 0, Typed, End, "e", "145", "612", "5");
    row("khz: 612e typed keeps 612", "khz", 0, Typed, All, "612e", "145", "612", "5");
    row("khz: 999 takes no , e + or -", "khz", 0, Typed, All, "999,e+-", "145", "999", "5");
    row("khz: 5 typed in front of 612 is refused", "khz", 0, Typed, Start, "5", "145", "612", "5");
    // An unfinished exponent can stand while typing. On leaving, the number before it counts and
    // is filled up to three digits: "1e" gives 001.
    row("khz: 1e, Rechne reads 1", "khz", 0, Typed, All, "1e", "145", "001", "5");
    row("khz: 12e-, Rechne reads 12", "khz", 0, Typed, All, "12e-", "145", "012", "5");
    row("khz: 2, then Rechne reads 2", "khz", 0, Typed, All, "2,", "145", "002", "5");
    // Unlike the pasted 14,5 above, typed keys are not split over the fields: 1,5 stays a kHz
    // value and is rounded to 2.
    row("khz: 1,5 shows 002", "khz", 0, Typed, All, "1,5", "145", "002", "5");
    // Here the exponent is complete: 9e9 is far above 999, so the upper limit results.
    row("khz: 9e9 becomes 999", "khz", 0, Typed, All, "9e9", "145", "999", "5");
    row("khz: -5 typed becomes 000", "khz", 0, Typed, All, "-5", "145", "000", "5");
    row("khz: emptied, Rechne shows 000", "khz", 0, Typed, All, "\b", "145", "000", "5");
    row("khz: 20 digits pasted become 999", "khz", 0, Pasted, All, huge, "145", "999", "5");
    row("khz: 20 digits from the menu become 999", "khz", 0, MenuPaste, All, huge, "145", "999",
        "5");
    // The paste is cut to three characters before it is read, giving 500; clamping 5000 would have
    // given 999.
    row("khz: 5000 pasted keeps the three digits that fit", "khz", 0, Pasted, All, "5000", "145",
        "500", "5");
    row("khz: 612e pasted keeps 612", "khz", 0, Pasted, All, "612e", "145", "612", "5");
    row("khz: 1e- pasted, Rechne reads 1", "khz", 0, Pasted, All, "1e-", "145", "001", "5");
    row("khz: nothing pasted behind 612 fits", "khz", 0, Pasted, End, "5", "145", "612", "5");
    row("khz: a drop is refused", "khz", 0, Dropped, End, "5", "145", "612", "5");

    // In this mode the field runs from 0 to 5. A value above the top goes to 0 and one below 0
    // goes to the top, where the other two fields would stop at their limit.
    row("hz: 7 typed wraps to 0", "hz", 0, Typed, All, "7", "145", "612", "0");
    row("hz: a lone minus, Rechne shows 0", "hz", 0, Typed, All, "-", "145", "612", "0");
    row("hz: 20 digits pasted wrap to 0", "hz", 0, Pasted, All, huge, "145", "612", "0");
    row("hz: 20 digits pasted behind 5 wrap to 0", "hz", 0, Pasted, End, huge, "145", "612", "0");
    row("hz: 20 digits from the menu wrap to 0", "hz", 0, MenuPaste, All, huge, "145", "612", "0");
    // The sign decides the side even when the number does not fit 64 bits: far below 0 wraps to
    // the top, 5 here and 75 for KF81.
    row("hz: a huge negative number pasted wraps to 5", "hz", 0, Pasted, All, hugeNegative, "145",
        "612", "5");
    row("hz: an exponent pasted is refused", "hz", 0, Pasted, All, "1e3", "145", "612", "5");
    // If the drop were taken, 5 would become 50 and wrap to 0, so an unchanged 5 shows the
    // refusal.
    row("hz: a drop is refused", "hz", 0, Dropped, End, "0", "145", "612", "5");
    // 30 is no multiple of the step 25, but only the range 0 to 75 is enforced, not the step.
    row("KF81 hz: 30 pasted stays", "hz", 1, Pasted, All, "30", "145", "612", "30");
    row("KF81 hz: -5 pasted wraps to 75", "hz", 1, Pasted, All, "-5", "145", "612", "75");
    row("KF81 hz: 20 digits pasted wrap to 0", "hz", 1, Pasted, All, huge, "145", "612", "0");
    row("KF81 hz: a huge negative number pasted wraps to 75", "hz", 1, Pasted, All, hugeNegative,
        "145", "612", "75");
}

void FrequencyEntryTest::enterThenCalculate() {
    QFETCH(QString, field);
    QFETCH(int, mode);
    QFETCH(int, how);
    QFETCH(int, at);
    QFETCH(QString, text);
    QFETCH(QString, mhz);
    QFETCH(QString, khz);
    QFETCH(QString, hz);

    // The mode comes first, because switching it resets the raster and the Hz field; values set
    // earlier would be lost.
    QTest::mouseClick(m_form->rgModus->button(mode), Qt::LeftButton);
    m_form->rgRaster->setItemIndex(kRasterFirst);
    m_form->mhz->setAsInteger(kStartMhz);
    m_form->khz->setAsInteger(kStartKhz);
    m_form->hz->setAsInteger(mode == 0 ? kStartHz2m70cm : kStartHzKf);

    // Looked up by object name, so the strings in the "field" column must match the names the form
    // gives its fields.
    auto* target = m_form->findChild<SpinEdit*>(field);
    QVERIFY(target);
    // The spin box's inner editor holds the selection and the cursor; keys are sent to the spin
    // box itself.
    auto* editor = target->findChild<QLineEdit*>();
    // Focus comes before the selection, so that nothing the field does on gaining focus can undo
    // the chosen place.
    target->setFocus();
    QVERIFY(target->hasFocus());
    if (at == All)
        editor->selectAll();
    else
        editor->setCursorPosition(at == End ? editor->text().size() : 0);
    switch (How(how)) {
    case Typed:
        // One key at a time, so the field can correct its text between two characters, as the rows
        // about limits need.
        QTest::keyClicks(target, text);
        break;
    case Pasted:
        QApplication::clipboard()->setText(text);
        // Goes through the field's own key handling, while the menu case below calls the line edit
        // directly; both ways have to end in the same text.
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case MenuPaste:
        QApplication::clipboard()->setText(text);
        editor->paste();
        break;
    case Dropped:
        drop(editor, text);
        break;
    }
    QCoreApplication::processEvents(); // a whole frequency goes into the fields from the queue
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    // Leaving the field is what turns "1e" into "001" or an empty text into 0. The button must
    // therefore have taken the focus, or the comparisons below would look at an untidied text.
    QVERIFY(!target->hasFocus());

    QCOMPARE(m_form->mhz->text(), mhz);
    QCOMPARE(m_form->khz->text(), khz);
    QCOMPARE(m_form->hz->text(), hz);
    // Digits and label together fill three places: "5" with "00", "75" with "0".
    QCOMPARE(m_form->lbHzReststellen->text(), hz.size() > 1 ? "0" : "00");

    // The calculation of the numbers the fields show.
    TMatrixInput shown;
    shown.Modus = mode;
    shown.Raster = kRasterFirst;
    // The same choice that switching the mode makes by itself: index 1 for KF81, 0 for 2m / 70cm.
    shown.ZF = mode == 1 ? 1 : 0;
    shown.MhzText = mhz.toStdString();
    shown.KhzValue = khz.toDouble();
    shown.HzValue = hz.toDouble();
    // Calculates once more from the expected texts. A field that showed one number while "Rechne"
    // read another would give a different memo.
    QCOMPARE(m_form->Ergebnis->toPlainText(), memoText(ComputeMatrix(shown).ResultText));
    QCOMPARE(m_errors, QStringList{});
}

void FrequencyEntryTest::wholeFrequencyPasted_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields"); // what they show afterwards
    QTest::addColumn<QString>("error");      // in the error box

    // The 2m / 70cm start values, which a refused paste must leave untouched.
    const QStringList start{"145", "612", "5"};
    // Rows without an error text expect the message list to stay empty.
    auto row = [](const char* name, const char* field, int mode, How how, At at, const char* text,
                  const QStringList& fields, const char* error = "") {
        QTest::newRow(name) << QString(field) << mode << int(how) << int(at) << QString(text)
                            << fields << QString(error);
    };
    row("145,6125 into mhz", "mhz", 0, Pasted, All, "145,6125", start);
    row("145.6125 into hz", "hz", 0, Pasted, All, "145.6125", start);
    row("145,6125 MHz behind khz's text", "khz", 0, Pasted, End, "145,6125 MHz", start);
    row("433,1 mhz from the menu", "hz", 0, MenuPaste, Start, " 433,1 mhz ", {"433", "100", "0"});
    // The unit alone marks a whole frequency even without a separator: 144 MHz clears kHz and Hz.
    row("144 MHz", "khz", 0, Pasted, All, "144 MHz", {"144", "000", "0"});
    // The remaining 500 Hz shows as "5" and not "50", although this mode has a 10 Hz place; in the
    // next row 750 Hz needs both digits and shows "75".
    row("KF81: 169,3125", "mhz", 1, Pasted, All, "169,3125", {"169", "312", "5"});
    row("KF81: 169,31275", "mhz", 1, Pasted, All, "169,31275", {"169", "312", "75"});
    // No split for keys: the MHz field runs into its limit of 500, and the other two keep their
    // values.
    row("typed, it stays typing", "mhz", 0, Typed, All, "145,6125", {"500", "612", "5"});
    // 145,61251 leaves 510 Hz after the kHz, and the 10 cannot be shown in a field that has only
    // the 100 Hz place.
    row("off the Hz steps", "hz", 0, Pasted, All, "145,61251", start,
        "145,61251 MHz lässt sich so nicht eintippen: im Modus 2m / 70cm nimmt das Hz-Feld "
        "nur die 100-Hz-Stelle.");
    // The expected 25 is the start value of the KF modes, so this row cannot use the start list.
    row("KF83: single Hz", "khz", 2, Pasted, All, "145,612505", {"145", "612", "25"},
        "145,612505 MHz lässt sich so nicht eintippen: das Hz-Feld zählt höchstens in "
        "10-Hz-Schritten.");
    row("finer than 1 Hz", "mhz", 0, Pasted, All, "145,6125001", start,
        "'145,6125001' hat mehr als sechs Nachkommastellen; feiner als 1 Hz geht es nicht.");
    // Typing 750 ends at 500, but a whole frequency above the limit is refused rather than
    // clamped.
    row("above 500 MHz", "mhz", 0, Pasted, All, "612,5", start,
        "'612,5' liegt über 500 MHz, dem Ende des MHz-Feldes.");
}

// A whole frequency pasted into any of the three fields goes into all three, split as the
// command line splits its FREQUENZ, or is refused in its words and changes nothing.
void FrequencyEntryTest::wholeFrequencyPasted() {
    QFETCH(QString, field);
    QFETCH(int, mode);
    QFETCH(int, how);
    QFETCH(int, at);
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(QString, error);

    QTest::mouseClick(m_form->rgModus->button(mode), Qt::LeftButton);
    m_form->mhz->setAsInteger(kStartMhz);
    m_form->khz->setAsInteger(kStartKhz);
    m_form->hz->setAsInteger(mode == 0 ? kStartHz2m70cm : kStartHzKf);
    auto* target = m_form->findChild<SpinEdit*>(field);
    auto* editor = target->findChild<QLineEdit*>();
    target->setFocus();
    if (at == All)
        editor->selectAll();
    else
        editor->setCursorPosition(at == End ? editor->text().size() : 0);
    QApplication::clipboard()->setText(text);
    if (how == Typed)
        QTest::keyClicks(target, text);
    else if (how == Pasted)
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    else
        editor->paste();
    // Needed before looking: the split waits in the event queue, and without this the old texts
    // would still be there.
    QCoreApplication::processEvents();

    const QStringList shown{m_form->mhz->text(), m_form->khz->text(), m_form->hz->text()};
    QCOMPARE(shown, fields);
    // Compares the exact wording and the count, so a refusal reported twice fails as well.
    QCOMPARE(m_errors, error.isEmpty() ? QStringList{} : QStringList{error});
}

QTEST_MAIN(FrequencyEntryTest)
#include "frequencyentry_test.moc"
