// The radio type switch and the Hz field: wrapping at both ends of the range, typed values,
// the trailing zeros, the settings of each radio type and the change events they cause.
#include "window/mainwindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The item index of a button group in which nothing is chosen.
constexpr int kNoMode = -1;

// Takes the fifth line of the help memo, where the RX formula stands; the memo must have at least
// five lines for at(4) to be valid.
QString helpLine(const TForm1& form) {
    return form.Anschluss->toPlainText().split('\n').at(4);
}

} // namespace

// The form is built anew for each data row, so a test starts from the form's own default mode and
// settings and reaches others through setMode().
class ModesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hzWrapsRound_data();
    void hzWrapsRound();
    void typedHz_data();
    void typedHz();
    void steppingPastTheEndCorrectsNested();
    void switchingModes_data();
    void switchingModes();
    void choosingTheSelectedModeChangesNothing();
    void switchWithHzAtZeroRaisesNoChange();

private:
    void setMode(int mode);
    std::unique_ptr<TForm1> m_form;
};

void ModesTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    // Being exposed is enough here, since QTest hands keys and clicks straight to the widget it is
    // given, whichever window is active.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void ModesTest::cleanup() {
    m_form.reset();
}

// Chooses the radio type as the user does; -1 leaves none chosen, without any switch.
void ModesTest::setMode(int mode) {
    if (mode >= 0)
        QTest::mouseClick(m_form->rgModus->button(mode), Qt::LeftButton);
    else
        m_form->rgModus->setItemIndex(kNoMode);
}

void ModesTest::hzWrapsRound_data() {
    QTest::addColumn<int>("mode");
    // The type in a row must match its column exactly, hence qint64{0} below instead of a plain 0,
    // which would be an int.
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("zeros");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    // With a step of 5, the arrow keys reach only 0 and 5 in this mode.
    QTest::newRow("2m/70cm: 0 up to 5") << 0 << qint64{0} << up << "5"
                                        << "00";
    // 5 + 5 = 10 lies above the range and goes to 0; the excess is not carried over.
    QTest::newRow("2m/70cm: 5 up wraps to 0") << 0 << qint64{5} << up << "0"
                                              << "00";
    QTest::newRow("2m/70cm: 0 down wraps to 5") << 0 << qint64{0} << down << "5"
                                                << "00";
    QTest::newRow("2m/70cm: 5 down to 0") << 0 << qint64{5} << down << "0"
                                          << "00";
    // 50 + 25 = 75 is still inside the range, so the top value itself must not wrap; only the next
    // step, to 100, does.
    QTest::newRow("KF81: 50 up to 75") << 1 << qint64{50} << up << "75"
                                       << "0";
    QTest::newRow("KF81: 75 up wraps to 0") << 1 << qint64{75} << up << "0"
                                            << "00";
    QTest::newRow("KF81: 0 down wraps to 75") << 1 << qint64{0} << down << "75"
                                              << "0";
    QTest::newRow("KF83: 75 up wraps to 0") << 2 << qint64{75} << up << "0"
                                            << "00";
    QTest::newRow("KF83: 0 down wraps to 75") << 2 << qint64{0} << down << "75"
                                              << "0";
    QTest::newRow("KF83: 25 down to 0") << 2 << qint64{25} << down << "0"
                                        << "00";
    // With nothing chosen, the top is 5 and not 75.
    QTest::newRow("no mode counts as 2m/70cm: 5 up wraps to 0") << kNoMode << qint64{5} << up << "0"
                                                                << "00";
}

void ModesTest::hzWrapsRound() {
    QFETCH(int, mode);
    QFETCH(qint64, start);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(QString, zeros);
    setMode(mode);
    // Has to follow setMode(), because a switch sets the Hz field to 0.
    m_form->hz->setAsInteger(start);
    QTest::keyClick(m_form->hz, Qt::Key(key));
    QCOMPARE(m_form->hz->text(), shown);
    // The label must follow the corrected value: after 75 wraps to 0 it needs two zeros again.
    QCOMPARE(m_form->lbHzReststellen->text(), zeros);
}

void ModesTest::typedHz_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("zeros");

    QTest::newRow("2m/70cm: 7 becomes 0") << 0 << "7"
                                          << "0"
                                          << "00";
    // The minus alone must be allowed to stand; the correction comes with the 3, when -3 is below
    // 0 and wraps to the top.
    QTest::newRow("2m/70cm: -3 becomes 5") << 0 << "-3"
                                           << "5"
                                           << "00";
    // The step of 5 binds the arrow keys only; a typed value inside the range stays as it is.
    QTest::newRow("2m/70cm: 3 stays") << 0 << "3"
                                      << "3"
                                      << "00";
    // The 8 is in range and stays until the 0 makes it 80, above 75.
    QTest::newRow("KF81: 80 becomes 0") << 1 << "80"
                                        << "0"
                                        << "00";
    QTest::newRow("KF81: -5 becomes 75") << 1 << "-5"
                                         << "75"
                                         << "0";
    QTest::newRow("KF81: 30 stays, one zero") << 1 << "30"
                                              << "30"
                                              << "0";
    // The number of zeros depends on the digits shown, not on the mode: 8 with "00", 30 with "0".
    QTest::newRow("KF81: 8 stays, two zeros") << 1 << "8"
                                              << "8"
                                              << "00";
    QTest::newRow("KF83: 10 shows one zero") << 2 << "10"
                                             << "10"
                                             << "0";
    QTest::newRow("KF83: -1 becomes 75") << 2 << "-1"
                                         << "75"
                                         << "0";
    // 1 and 10 are both in range, so nothing may change before the last key; 100 then wraps.
    QTest::newRow("KF83: 100 becomes 0 on its third digit") << 2 << "100"
                                                            << "0"
                                                            << "00";
}

void ModesTest::typedHz() {
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, zeros);
    setMode(mode);
    // The first key replaces the old text, so that the digits typed are the whole value.
    m_form->hz->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(m_form->hz, typed);
    // Checked without leaving the field: the correction has to happen on the keystroke itself.
    QCOMPARE(m_form->hz->text(), shown);
    QCOMPARE(m_form->lbHzReststellen->text(), zeros);
}

// The correction to 0 is itself a change: the handler runs once more inside the first run,
// finds 0 in range, and the outer run ends on the same state.
void ModesTest::steppingPastTheEndCorrectsNested() {
    // Set before the connection below, so that this change is not counted.
    m_form->hz->setAsInteger(5);
    QList<qint64> reported;
    connect(m_form->hz, &SpinEdit::changed, [&] { reported << m_form->hz->asInteger(); });
    QTest::keyClick(m_form->hz, Qt::Key_Up);
    // One report for the step past 5 and one for the correction to 0. A third would mean that the
    // correction sets off another one.
    QCOMPARE(reported.size(), 2);
    QCOMPARE(m_form->hz->asInteger(), 0);
    QCOMPARE(m_form->lbHzReststellen->text(), "00");
}

void ModesTest::switchingModes_data() {
    // The switches to make one after the other; the remaining columns describe the state after the
    // last of them.
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QStringList>("rasters");
    QTest::addColumn<int>("raster");
    QTest::addColumn<bool>("zfEnabled");
    QTest::addColumn<int>("zf");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("help");

    // The blanks inside these texts count, as they are compared with the items literally.
    const QStringList rasters2m = {"12,5 kHz", "20    kHz"};
    const QStringList rastersKf = {"5      kHz", "6,25 kHz"};
    const QString minus = "RX = Frequenz - ZF (21,4 oder 10,7 MHz)";
    const QString plus = "RX = Frequenz + ZF (21,4 oder 10,7 MHz)";
    QTest::newRow("2m/70cm to KF81")
        << QList<int>{1} << rastersKf << 0 << false << 1 << 25.0 << plus;
    QTest::newRow("2m/70cm to KF83")
        << QList<int>{2} << rastersKf << 0 << false << 0 << 25.0 << plus;
    // Both KF modes offer the same rasters, yet the choice must still fall back to the first; only
    // the ZF index tells the two apart.
    QTest::newRow("KF81 to KF83") << QList<int>{1, 2} << rastersKf << 0 << false << 0 << 25.0
                                  << plus;
    QTest::newRow("KF83 to KF81") << QList<int>{2, 1} << rastersKf << 0 << false << 1 << 25.0
                                  << plus;
    // The way back selects the second raster, 20 kHz, while a switch to a KF mode selects the
    // first. It also enables the ZF choice again.
    QTest::newRow("KF81 back to 2m/70cm")
        << QList<int>{1, 0} << rasters2m << 1 << true << 0 << 5.0 << minus;
    QTest::newRow("KF83 back to 2m/70cm")
        << QList<int>{2, 0} << rasters2m << 1 << true << 0 << 5.0 << minus;
}

// Before each switch the user has chosen the other raster, the other ZF and a Hz value: the
// switch resets all three.
void ModesTest::switchingModes() {
    QFETCH(QList<int>, modes);
    QFETCH(QStringList, rasters);
    QFETCH(int, raster);
    QFETCH(bool, zfEnabled);
    QFETCH(int, zf);
    QFETCH(double, step);
    QFETCH(QString, help);
    // The tooltip must survive the switches unchanged, though step and value of the field are
    // altered.
    const QString hint = m_form->hz->toolTip();
    for (int mode : modes) {
        // Flips between 0 and 1, which works because both groups have two entries and one of them
        // is chosen.
        m_form->rgRaster->setItemIndex(1 - m_form->rgRaster->itemIndex());
        m_form->rgZF->setItemIndex(1 - m_form->rgZF->itemIndex());
        // 5 is inside the range of every mode, so it is the switch and not the wrapping that
        // brings the field to 0.
        m_form->hz->setAsInteger(5);
        setMode(mode);
    }
    QCOMPARE(m_form->rgModus->itemIndex(), modes.last());
    QCOMPARE(m_form->rgRaster->items(), rasters);
    QCOMPARE(m_form->rgRaster->itemIndex(), raster);
    QCOMPARE(m_form->rgZF->isEnabled(), zfEnabled);
    QCOMPARE(m_form->rgZF->itemIndex(), zf);
    QCOMPARE(m_form->hz->increment(), step);
    QCOMPARE(helpLine(*m_form), help);
    QCOMPARE(m_form->hz->text(), "0");
    QCOMPARE(m_form->lbHzReststellen->text(), "00");
    QCOMPARE(m_form->hz->toolTip(), hint);
    // The text common to both formulas may occur once only: the switch must replace the line, not
    // add a second one.
    QCOMPARE(m_form->Anschluss->toPlainText().count("RX = Frequenz"), 1);
}

void ModesTest::choosingTheSelectedModeChangesNothing() {
    setMode(1);
    // These three values differ from what a switch to KF81 sets (raster 0, ZF 1, Hz 0), so a
    // repeated switch would show in at least one of them.
    m_form->rgRaster->setItemIndex(1);
    m_form->rgZF->setItemIndex(0);
    m_form->hz->setAsInteger(50);
    // Created after the set-up, whose own switch to KF81 does change the memo.
    QSignalSpy helpChanges(m_form->Anschluss, &QPlainTextEdit::textChanged);

    QTest::mouseClick(m_form->rgModus->button(1), Qt::LeftButton);
    m_form->rgModus->button(1)->setFocus();
    // The space bar presses the focused button, so choosing by keyboard is checked as well as by
    // mouse.
    QTest::keyClick(m_form->rgModus->button(1), Qt::Key_Space);

    QCOMPARE(m_form->rgRaster->itemIndex(), 1);
    QCOMPARE(m_form->rgZF->itemIndex(), 0);
    QCOMPARE(m_form->hz->text(), "50");
    QCOMPARE(m_form->lbHzReststellen->text(), "0");
    // Rewriting the memo with the same text would also emit textChanged, so the count shows that
    // it was not touched.
    QCOMPARE(helpChanges.count(), 0);
}

void ModesTest::switchWithHzAtZeroRaisesNoChange() {
    QSignalSpy hzChanges(m_form->hz, &SpinEdit::changed);
    setMode(1); // Hz already 0
    // Setting 0 over 0 must stay silent. The spy keeps counting from here on, so the later figures
    // are totals.
    QCOMPARE(hzChanges.count(), 0);
    m_form->hz->setAsInteger(25);
    QCOMPARE(hzChanges.count(), 1);
    setMode(2); // 25 is cleared: one change
    QCOMPARE(hzChanges.count(), 2);
    QSignalSpy helpChanges(m_form->Anschluss, &QPlainTextEdit::textChanged);
    setMode(1); // KF83 to KF81: the help memo stays as it is
    // Both KF modes use the formula with the plus sign, so there is no line to replace.
    QCOMPARE(helpChanges.count(), 0);
}

QTEST_MAIN(ModesTest)
#include "modes_test.moc"
