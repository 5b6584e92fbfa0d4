// The spin field behind the three frequency fields: limits, display form, length limit,
// stepping and the change event.
#include "widgets/spinedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <limits>
#include <memory>
#include <utility>
#include <variant>

namespace {

// The three kinds of field of the main window.
std::unique_ptr<SpinEdit> makeField(const QString& kind) {
    // Any other kind, or a new name not listed here, gives a field with SpinEdit's own defaults.
    // The rows rely on these starting values: "mhz" begins at 144, while "khz" shows "000" and
    // "hz" shows "0" without an assignment.
    auto field = std::make_unique<SpinEdit>();
    if (kind == "mhz") {
        field->setMaxValue(500);
        field->setValue(144);
    } else if (kind == "khz") {
        // Format "000" and length 3 belong together: a padded number already fills the whole
        // length, so typing a digit into it works only because a leading zero gives way.
        field->setValueType(SpinEdit::vtFloat);
        field->setMaxValue(999);
        field->setDisplayFormat("000");
        field->setMaxLength(3);
    } else if (kind == "hz") {
        field->setIncrement(5);
    }
    field->resize(60, 21);
    return field;
}

// The line edit inside the spin field, owned by the field. The tests use it to select or place the
// cursor; keys go to the field itself, the way a user's keys reach a focused spin box.
QLineEdit* editorOf(SpinEdit& field) {
    return field.findChild<QLineEdit*>();
}

} // namespace

// Every test builds its own field, so no value passes from one row or test to the next. The one
// thing they share is the program's default locale, which the last test changes and puts back.
class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void editing_data();
    void editing();
    void stepping_data();
    void stepping();
    void steppingHoldsAtTheEndsOf64Bits_data();
    void steppingHoldsAtTheEndsOf64Bits();
    void buttonsAndWheelStep();
    void assignmentRaisesChangeAtOnce();
    void assignmentWithoutNewValueIsSilent();
    void changeHandlerMayAssignAgain();
    void readsWithoutSideEffects();
    void wholeNumbersUse64Bits();
    void leavingTheFieldTidiesItsText();
    void decimalFieldFollowsTheLocaleInForce();
};

// The "reads" column is kept apart from "shown" because an unfinished text such as "1e" or "-"
// stays on screen while the field already reads as a number.
void SpinEditTest::typing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replace"); // select all first, else type at the end
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("reads"); // value(), what a calculation takes from the field

    // Twenty digits, against at most nineteen in a signed 64-bit number (about 9.2 * 10^18), so a
    // plain conversion to qint64 would fail rather than give a large value to cut.
    const QString huge = "99999999999999999999"; // beyond 64 bits
    QTest::newRow("mhz: 750 is cut to the limit 500") << "mhz" << true << "750"
                                                      << "500" << 500.0;
    QTest::newRow("mhz: a negative value becomes 0") << "mhz" << true << "-7"
                                                     << "0" << 0.0;
    QTest::newRow("mhz: letters are refused") << "mhz" << false << "x,"
                                              << "144" << 144.0;
    // The "e" is dropped and the digits on either side of it stay, which gives 12. Taken as an
    // exponent, the same keys would read 100.
    QTest::newRow("mhz: an exponent letter is refused") << "mhz" << true << "1e2"
                                                        << "12" << 12.0;
    // Typed behind the 144 already there. An overflowing number has to count as too large and end
    // at 500; read as "no number" it would fall to 0 or keep the old value.
    QTest::newRow("mhz: beyond 64 bits is beyond 500") << "mhz" << false << huge << "500" << 500.0;
    QTest::newRow("khz: 7 shows as 007") << "khz" << true << "7"
                                         << "007" << 7.0;
    QTest::newRow("khz: 612 as typed") << "khz" << true << "612"
                                       << "612" << 612.0;
    QTest::newRow("khz: no fourth character") << "khz" << true << "6123"
                                              << "612" << 612.0;
    QTest::newRow("khz: no exponent letter as fourth character") << "khz" << true << "612e"
                                                                 << "612" << 612.0;
    QTest::newRow("khz: no point, exponent or sign behind 999") << "khz" << true << "999,e-+"
                                                                << "999" << 999.0;
    // Typed behind "000": the text is full at three characters, so a leading zero must leave for
    // each digit, and 6 and 1 end as "061".
    QTest::newRow("khz: digits push out leading zeros") << "khz" << false << "61"
                                                        << "061" << 61.0;
    // The fourth character finds no room, since "100" has no leading zero to give up. The field
    // therefore reads 100, not the limit 999.
    QTest::newRow("khz: 1000 cannot be typed") << "khz" << true << "1000"
                                               << "100" << 100.0;
    // Padding to "001" at this moment would take away the "e" and make an exponent impossible to
    // type, so the unfinished text is left alone and its finished part, 1, is read.
    QTest::newRow("khz: 1e waits for its exponent and reads 1") << "khz" << true << "1e"
                                                                << "1e" << 1.0;
    QTest::newRow("khz: 12, waits for its decimals and reads 12") << "khz" << true << "12,"
                                                                  << "12," << 12.0;
    // "000," would be four characters, one too many. The padding shrinks to a single zero, which
    // leaves room for one decimal.
    QTest::newRow("khz: a point behind 000 drops the padding") << "khz" << false << ","
                                                               << "0," << 0.0;
    QTest::newRow("khz: an exponent needs a digit before it") << "khz" << true << "e5"
                                                              << "005" << 5.0;
    // The display form "000" has no decimals, so 1.5 becomes 2, and value() gives that same 2. A
    // calculation thus works with the number on screen. The comma counts as the decimal point
    // here, so the row needs a default locale that uses it.
    QTest::newRow("khz: 1,5 shows and reads 2") << "khz" << true << "1,5"
                                                << "002" << 2.0;
    // 9e9 is 9000000000. Three characters are enough to pass 999, so the length limit cannot stand
    // in for the value limit.
    QTest::newRow("khz: 9e9 is beyond 999") << "khz" << true << "9e9"
                                            << "999" << 999.0;
    QTest::newRow("hz: no limits of its own") << "hz" << true << "12345"
                                              << "12345" << 12345.0;
    QTest::newRow("hz: negative values stay") << "hz" << true << "-25"
                                              << "-25" << -25.0;
    QTest::newRow("hz: a lone sign waits for digits") << "hz" << true << "-"
                                                      << "-" << 0.0;
    // As a double this literal is rounded to 2^63, and so is the value read from the field, so the
    // two agree. The exact last digits are checked by the shown text.
    QTest::newRow("hz: beyond 64 bits stops at the largest value")
        << "hz" << true << huge << "9223372036854775807" << 9223372036854775807.0;
    QTest::newRow("hz: below 64 bits stops at the smallest value")
        << "hz" << true << "-" + huge << "-9223372036854775808" << -9223372036854775808.0;
}

// Checks the field twice: straight after the last key, where an unfinished text may still stand,
// and after Return, where the text must be tidied without changing the number.
void SpinEditTest::typing() {
    QFETCH(QString, kind);
    QFETCH(bool, replace);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, reads);
    auto field = makeField(kind);
    // With everything selected the first key replaces the old text; otherwise the cursor goes
    // behind it, with nothing selected, and the keys are added to it.
    if (replace)
        editorOf(*field)->selectAll();
    else
        editorOf(*field)->end(false);
    QTest::keyClicks(field.get(), keys);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->value(), reads);
    // Leaving the field shows the number it read.
    QTest::keyClick(field.get(), Qt::Key_Return);
    QCOMPARE(field->value(), reads);
    // A text that ended in "e", a comma or a lone sign must now end in a digit. back() needs a
    // text that is not empty, which holds after Return.
    QVERIFY2(field->text().back().isDigit(), qPrintable(field->text()));
}

// Keys other than characters: undo and redo, Delete and Backspace, steps from an unfinished
// text. Each ends in a text that reads as the number it shows.
void SpinEditTest::editing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("reads");

    // Builds one event list from a mixture of typed text and single keys. A plain key such as
    // Qt::Key_Up turns into a QKeyCombination without modifiers, so both kinds fit in the same
    // braces.
    auto keys = [](std::initializer_list<std::variant<const char*, QKeyCombination>> parts) {
        QTestEventList events;
        for (const auto& part : parts) {
            if (const auto* text = std::get_if<const char*>(&part))
                events.addKeyClicks(QString::fromLatin1(*text));
            else
                events.addKeyClick(std::get<QKeyCombination>(part).key(),
                                   std::get<QKeyCombination>(part).keyboardModifiers());
        }
        return events;
    };
    // Selecting is done by key here, not through the editor: the rows are built before any field
    // exists, and an event list can carry keys only to whatever field it is played to.
    const QKeyCombination selectAll(Qt::ControlModifier, Qt::Key_A);
    const QKeyCombination undo(Qt::ControlModifier, Qt::Key_Z);
    const QKeyCombination redo(Qt::ControlModifier, Qt::Key_Y);

    // The 7 and the 5 are two keys, yet a single undo must go back to 144 and not stop at 7.
    QTest::newRow("mhz: undo brings back 144")
        << "mhz" << keys({selectAll, "75", undo}) << "144" << 144.0;
    QTest::newRow("mhz: redo brings back 75")
        << "mhz" << keys({selectAll, "75", undo, redo}) << "75" << 75.0;
    // Deleting the 6 leaves "12", which is padded to "012" at once, before the field is left.
    QTest::newRow("khz: Delete in front of 612")
        << "khz" << keys({selectAll, "612", Qt::Key_Home, Qt::Key_Delete}) << "012" << 12.0;
    // While the "e" stands, "61e" is unfinished and has no padding. Removing it makes 61 a whole
    // number again, and the padding returns.
    QTest::newRow("khz: Backspace behind 61e")
        << "khz" << keys({selectAll, "61e", Qt::Key_Backspace}) << "061" << 61.0;
    QTest::newRow("khz: Up from 1e steps from 1")
        << "khz" << keys({selectAll, "1e", Qt::Key_Up}) << "002" << 2.0;
    QTest::newRow("khz: Up from an empty text steps from 0")
        << "khz" << keys({selectAll, Qt::Key_Backspace, Qt::Key_Up}) << "001" << 1.0;
    // A lone minus reads as 0, so one step of 5 down gives -5. The sign is not kept as a text to
    // step from.
    QTest::newRow("hz: Down from a lone minus steps from 0")
        << "hz" << keys({selectAll, "-", Qt::Key_Down}) << "-5" << -5.0;
}

// The same text is expected before and after Return, so the keys alone must have brought the field
// to its final form.
void SpinEditTest::editing() {
    QFETCH(QString, kind);
    QFETCH(QTestEventList, events);
    QFETCH(QString, shown);
    QFETCH(double, reads);
    auto field = makeField(kind);
    events.simulate(field.get());
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->value(), reads);
    QTest::keyClick(field.get(), Qt::Key_Return);
    QCOMPARE(field->text(), shown);
}

void SpinEditTest::stepping_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");

    QTest::newRow("mhz: down from 0 stays 0") << "mhz" << qint64{0} << int(Qt::Key_Down) << "0";
    QTest::newRow("mhz: up from 500 stays 500") << "mhz" << qint64{500} << int(Qt::Key_Up) << "500";
    QTest::newRow("mhz: up by 1") << "mhz" << qint64{144} << int(Qt::Key_Up) << "145";
    QTest::newRow("khz: up from 999 stays 999") << "khz" << qint64{999} << int(Qt::Key_Up) << "999";
    // The step must write its result through the display form as typing does: 6 + 1 appears as
    // "007", not "7".
    QTest::newRow("khz: up from 6 shows 007") << "khz" << qint64{6} << int(Qt::Key_Up) << "007";
    QTest::newRow("hz: up by its step 5") << "hz" << qint64{0} << int(Qt::Key_Up) << "5";
    QTest::newRow("hz: down below 0") << "hz" << qint64{0} << int(Qt::Key_Down) << "-5";
    // The largest value plus 5 has no place in 64 bits. Without a stop the sum would wrap or be
    // undefined.
    QTest::newRow("hz: up stops at the largest 64-bit value")
        << "hz" << std::numeric_limits<qint64>::max() << int(Qt::Key_Up) << "9223372036854775807";
}

void SpinEditTest::stepping() {
    QFETCH(QString, kind);
    QFETCH(qint64, start);
    QFETCH(int, key);
    QFETCH(QString, shown);
    auto field = makeField(kind);
    // Replaces the starting value from makeField, so the "mhz" rows do not begin at 144 unless
    // they say so.
    field->setAsInteger(start);
    QTest::keyClick(field.get(), Qt::Key(key));
    QCOMPARE(field->text(), shown);
}

// A step that would leave 64 bits stops at its end; one that only passes beyond on the way (a
// huge increment from the other side of zero) lands where the sum lies.
void SpinEditTest::steppingHoldsAtTheEndsOf64Bits_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<double>("increment");
    QTest::addColumn<int>("steps");
    QTest::addColumn<qint64>("reads");
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // A power of two, so the double holds it exactly and the rows that use it can expect results
    // exact to the last unit.
    constexpr double kTwoTo62 = 4611686018427387904.0;

    QTest::newRow("down from the least stays") << kMin << 1.0 << -1 << kMin;
    QTest::newRow("up to the largest exactly") << kMax - 10 << 5.0 << 2 << kMax;
    QTest::newRow("one past the largest stops") << kMax - 10 << 5.0 << 3 << kMax;
    QTest::newRow("negative increment up goes down") << qint64{0} << -25.0 << 3 << qint64{-75};
    // Two steps of -2 from the least value plus 3 would land one below the least, so the field
    // stops there.
    QTest::newRow("negative increment past the least") << kMin + 3 << -2.0 << 2 << kMin;
    QTest::newRow("negative increment, steps down, up") << qint64{-7} << -25.0 << -2 << qint64{43};
    // The increment 1e19 is itself beyond 64 bits and counts as the largest value. From minus that
    // value, one step lands on exactly 0.
    QTest::newRow("huge increment across zero") << -kMax << 1e19 << 1 << qint64{0};
    // Two steps make 2^63, which does not fit in 64 bits, but -1 + 2^63 is the largest value
    // exactly. Cutting the product before adding would give one less.
    QTest::newRow("2^62 twice from -1") << qint64{-1} << kTwoTo62 << 2 << kMax;
    QTest::newRow("2^62 twice from 0 stops") << qint64{0} << kTwoTo62 << 2 << kMax;
    QTest::newRow("2^62 down twice from 0") << qint64{0} << kTwoTo62 << -2 << kMin;
    QTest::newRow("2^62 down twice from -1 stops") << qint64{-1} << kTwoTo62 << -2 << kMin;
    // The whole distance is about 2^94, so neither 64 bits nor a double can carry the sum exactly;
    // it has to stop at the least value without wrapping.
    QTest::newRow("the largest many times down from the largest")
        << kMax << 1e19 << -2147483647 << kMin;
    // Gives 0 because the increment is held to the largest 64-bit value. With the full 1e19 the
    // result would be below zero.
    QTest::newRow("the largest increment once down from it") << kMax << 1e19 << -1 << qint64{0};
    // The increment is held to -2^63, and one step down takes it away, which adds 2^63. That
    // number has no positive counterpart in 64 bits, so negating the increment first would
    // overflow, although the sum is a plain 0.
    QTest::newRow("the least increment once down from the least")
        << kMin << -1e19 << -1 << qint64{0};
}

// Uses the "hz" field, which has no limits of its own, so the ends of 64 bits are what stops it.
// stepBy() is called directly because a key press makes a single step, and asInteger() is compared
// because a double could not tell the largest value from its neighbours.
void SpinEditTest::steppingHoldsAtTheEndsOf64Bits() {
    QFETCH(qint64, start);
    QFETCH(double, increment);
    QFETCH(int, steps);
    QFETCH(qint64, reads);
    auto field = makeField("hz");
    field->setAsInteger(start);
    field->setIncrement(increment);
    field->stepBy(steps);
    QCOMPARE(field->asInteger(), reads);
}

void SpinEditTest::buttonsAndWheelStep() {
    auto field = makeField("hz");
    field->setIncrement(25);
    field->show();
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));

    // The place of the up button depends on the style, so the test asks the style for it rather
    // than using fixed coordinates. The option must carry the field's size and state and name both
    // buttons.
    QStyleOptionSpinBox option;
    option.initFrom(field.get());
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                    QStyle::SC_SpinBoxUp, field.get());
    QTest::mouseClick(field.get(), Qt::LeftButton, {}, up.center());
    QCOMPARE(field->text(), "25");

    const QPoint inside(5, 5);
    // An angle of -120 is one notch of a common wheel, turned towards the user. It takes one step
    // of 25 back, from 25 to 0.
    QWheelEvent wheel(inside, field->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field.get(), &wheel);
    QCOMPARE(field->text(), "0");
}

void SpinEditTest::assignmentRaisesChangeAtOnce() {
    auto field = makeField("hz");
    QList<qint64> seen;
    // Records the value the field reads while the signal is being raised, so a signal sent before
    // the new value is in place would show up as a wrong number.
    connect(field.get(), &SpinEdit::changed, [&] { seen << field->asInteger(); });
    field->setAsInteger(50);
    QCOMPARE(seen, QList<qint64>{50}); // before the assignment returned
    QTest::keyClick(field.get(), Qt::Key_Up);
    QCOMPARE(seen, (QList<qint64>{50, 55}));
    // Selected so that the 7 replaces 55 instead of making 557. One key then adds one entry.
    editorOf(*field)->selectAll();
    QTest::keyClicks(field.get(), "7");
    QCOMPARE(seen, (QList<qint64>{50, 55, 7}));
}

void SpinEditTest::assignmentWithoutNewValueIsSilent() {
    auto field = makeField("hz");
    field->setAsInteger(5);
    // Attached after the first assignment, whose own change is not to be counted.
    QSignalSpy changes(field.get(), &SpinEdit::changed);
    field->setAsInteger(5); // the text already is that number
    QCOMPARE(changes.count(), 0);

    // "-" reads as 0, the value last reported: neither the sign nor the 0 written over it is new.
    field->setAsInteger(0);
    QCOMPARE(changes.count(), 1);
    editorOf(*field)->selectAll();
    QTest::keyClicks(field.get(), "-");
    QCOMPARE(field->text(), "-");
    field->setAsInteger(0);
    // The text was still rewritten from "-" to "0", although no change was reported: tidying the
    // text and raising the signal are separate matters.
    QCOMPARE(field->text(), "0");
    QCOMPARE(changes.count(), 1);
}

// An assignment in the change handler runs the handler again, nested, before it returns.
void SpinEditTest::changeHandlerMayAssignAgain() {
    auto field = makeField("hz");
    QStringList trace;
    int depth = 0;
    // Each run notes its depth and value on entry and again on leaving. The depth goes up before
    // the assignment, so a nested run sees 1, and the closing note takes 1 off to match its own
    // opening note.
    connect(field.get(), &SpinEdit::changed, [&] {
        trace << QString("%1:%2").arg(depth).arg(field->asInteger());
        ++depth;
        // The bound ends the recursion: 10 leads to an assignment of 0, and the nested run for 0
        // assigns nothing more.
        if (field->asInteger() > 5)
            field->setAsInteger(0);
        trace << QString("%1:after %2").arg(depth - 1).arg(field->asInteger());
        --depth;
    });
    field->setAsInteger(10);
    // The nested pair stands between the outer run's two notes, which shows that the inner handler
    // finished before the outer assignment returned. The outer run then reads 0, not the 10 it was
    // called for.
    QCOMPARE(trace, (QStringList{"0:10", "1:0", "1:after 0", "0:after 0"}));
    QCOMPARE(field->text(), "0");
}

void SpinEditTest::readsWithoutSideEffects() {
    auto khz = makeField("khz");
    editorOf(*khz)->setText("");
    // Starts counting after the text was emptied, so what it would see are changes caused by
    // reading.
    QSignalSpy changes(khz.get(), &SpinEdit::changed);
    QCOMPARE(khz->value(), 0.0); // no number reads as the minimum
    QCOMPARE(khz->asInteger(), 0);
    QCOMPARE(khz->text(), "");
    QCOMPARE(changes.count(), 0);

    khz->setAsInteger(612);
    QCOMPARE(khz->value(), 612.0);
}

void SpinEditTest::wholeNumbersUse64Bits() {
    auto hz = makeField("hz");
    // Far beyond 32 bits, which end near 2.1 * 10^9, so a step through int anywhere between
    // assignment, text and reading would change the digits.
    const qint64 big = 9'000'000'000'123;
    hz->setAsInteger(big);
    QCOMPARE(hz->text(), "9000000000123");
    QCOMPARE(hz->asInteger(), big);
    hz->setAsInteger(std::numeric_limits<qint64>::min());
    QTest::keyClick(hz.get(), Qt::Key_Down);
    QCOMPARE(hz->asInteger(), std::numeric_limits<qint64>::min());
}

void SpinEditTest::leavingTheFieldTidiesItsText() {
    auto khz = makeField("khz");
    editorOf(*khz)->selectAll();
    QTest::keyClick(khz.get(), Qt::Key_Backspace);
    // The empty text must stay while the field is being edited, or the user could not clear it to
    // type a new number.
    QCOMPARE(khz->text(), "");
    QTest::keyClick(khz.get(), Qt::Key_Return);
    QCOMPARE(khz->text(), "000");
}

// The decimal point is the one of the locale in force at each reading, also after a switch.
void SpinEditTest::decimalFieldFollowsTheLocaleInForce() {
    // A default-constructed QLocale is a copy of the default in force now, kept to be put back
    // below.
    const QLocale before;
    const auto typed = [](const QString& keys) {
        auto khz = makeField("khz");
        editorOf(*khz)->selectAll();
        QTest::keyClicks(khz.get(), keys);
        return std::pair{khz->text(), khz->value()};
    };
    const std::pair<QString, double> rounded{"002", 2.0};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto german = typed("1,5");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto english = typed("1.5");
    // Back to the first locale: a decimal point remembered from an earlier reading would pass one
    // switch by luck but not both.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto germanAgain = typed("1,5");
    // Put back before the comparisons, since a failing QCOMPARE returns from the function at once
    // and would leave the changed locale to the rest of the program.
    QLocale::setDefault(before);
    QCOMPARE(german, rounded);
    QCOMPARE(english, rounded);
    QCOMPARE(germanAgain, rounded);
}

QTEST_MAIN(SpinEditTest)
#include "spinedit_test.moc"
