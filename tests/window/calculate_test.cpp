// "Rechne": the result memo, the error label and the sixteen coding pins after a calculation,
// and the conversion error on its way to the error box.
#include "app/startup.h"
#include "matrix/matrix.h"
#include "tests/heard.h"
#include "tests/pincolour.h"
#include "window/application.h"
#include "window/mainwindow.h"

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kRasterError =
    "Rasterfehler, bitte das Raster korrekt einstellen oder eine andere Frequenz wählen.";

// The settings and the three entered values of one calculation.
struct Entry {
    int mode = 0;
    int raster = 1;
    int relais = 0;
    qint64 mhz = 144;
    qint64 khz = 0;
    qint64 hz = 0;
};

// The pin colours p16 (position 0) down to p1 as symbols, "x" for white.
QString pinSymbols(const TForm1& form) {
    QString symbols;
    for (int k = 0; k < kCodePins; ++k) {
        const Shape::Color colour =
            form.findChild<Shape*>(QString("p%1").arg(16 - k))->brushColor();
        symbols += ExpectedPinSymbol(colour);
    }
    return symbols;
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class CalculateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void results_data();
    void results();
    void nextCalculationClearsTheRasterError();
    void conversionErrorLeavesTheWindowAsBefore();
    void rasterErrorComesBeforeTheConversionError();
    void conversionErrorShowsTheErrorBox();
    void screenReaderHearsTheWiring();

private:
    void enter(const Entry& entry);
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
};

void CalculateTest::initTestCase() {
    // The examples are written for a German locale, as in the window's own texts.
    QCOMPARE(QLocale::system().decimalPoint(), ",");
}

void CalculateTest::init() {
    m_errors.clear();
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void CalculateTest::cleanup() {
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

// Through the controls as the user sets them; the mode switch runs first, as it resets the rest.
void CalculateTest::enter(const Entry& entry) {
    m_form->rgModus->setItemIndex(entry.mode);
    m_form->rgRaster->setItemIndex(entry.raster);
    m_form->rgRelais->setItemIndex(entry.relais);
    m_form->mhz->setAsInteger(entry.mhz);
    m_form->khz->setAsInteger(entry.khz);
    m_form->hz->setAsInteger(entry.hz);
}

void CalculateTest::results_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QString>("pins");

    QTest::newRow("start values: 144.000 MHz on 20 kHz")
        << Entry{}
        << QStringList{"TX\tx100100000000000", "RX\tx011110100111100", "Erg\tx233x31311333311"}
        << "x233x31311333311";
    QTest::newRow("2m/70cm, 12.5 kHz, 145.6125 MHz")
        << Entry{0, 0, 0, 145, 612, 5}
        << QStringList{"TX\tx011101000110001", "RX\tx011000110100101", "Erg\t11xx212331x2131x"}
        << "11xx212331x2131x";
    QTest::newRow("KF81, 6.25 kHz, 29.00625 MHz: the raster flag on pin 20")
        << Entry{1, 1, 0, 29, 6, 25}
        << QStringList{"TX\t00101110x0101001", "RX\t00111111x0110101", "Erg\t11x3xxx311x3231x"}
        << "11x3xxx311x3231x";
    QTest::newRow("KF83, 5 kHz, 84.015 MHz, -9.8 MHz relay")
        << Entry{2, 0, 3, 84, 15, 0}
        << QStringList{"TX\t10010100x0101011", "RX\t11010010x1010011", "Erg\tx31x1231x32321xx",
                       " RELAISBETRIEB !!"}
        << "x31x1231x32321xx";
    QTest::newRow("raster error: 145.625 MHz is off the 20 kHz raster")
        << Entry{0, 1, 0, 145, 625, 0} << QStringList{kRasterError} << "xxxxxxxxxxxxxxxx";
    QTest::newRow("raster error with a relay: the error text alone")
        << Entry{0, 1, 1, 145, 625, 0} << QStringList{kRasterError} << "xxxxxxxxxxxxxxxx";
    QTest::newRow("2m/70cm: a typed Hz 3 passes the field but not the raster")
        << Entry{0, 0, 0, 145, 612, 3} << QStringList{kRasterError} << "xxxxxxxxxxxxxxxx";
}

void CalculateTest::results() {
    QFETCH(Entry, entry);
    QFETCH(QStringList, memo);
    QFETCH(QString, pins);
    // A calculation before, so that every pin has to be set anew.
    enter(Entry{0, 0, 0, 145, 612, 5});
    m_form->Button1->click();

    enter(entry);
    m_form->Button1->click();
    QCOMPARE(m_form->Ergebnis->toPlainText().split('\n'), memo);
    QCOMPARE(m_form->lbFehler->isVisible(), memo.first() == kRasterError);
    QCOMPARE(pinSymbols(*m_form), pins);
    QCOMPARE(m_form->Panel1->pinS1->brushColor(), clBlack);
    QCOMPARE(m_form->Panel1->pinS2->brushColor(), clRed);
    QCOMPARE(m_form->Panel1->pinS3->brushColor(), clLime);
    QVERIFY(m_errors.isEmpty());
    for (int k = 0; k < kCodePins; ++k) // the same colours as the symbols
        QCOMPARE(m_form->findChild<Shape*>(QString("p%1").arg(16 - k))->brushColor(),
                 ExpectedPinColour(pins[k].toLatin1()));
}

void CalculateTest::nextCalculationClearsTheRasterError() {
    enter(Entry{0, 1, 0, 145, 625, 0});
    m_form->Button1->click();
    QVERIFY(m_form->lbFehler->isVisible());
    m_form->khz->setAsInteger(620);
    m_form->Button1->click();
    QVERIFY(m_form->lbFehler->isHidden());
    QCOMPARE(m_form->Ergebnis->toPlainText().split('\n').size(), 3);
}

void CalculateTest::conversionErrorLeavesTheWindowAsBefore() {
    enter(Entry{0, 0, 0, 145, 612, 5});
    m_form->Button1->click();
    const QString before = pinSymbols(*m_form);
    m_form->lbFehler->show(); // as if an earlier raster error were still shown

    // No number in the MHz field: the field refuses such typing, so it is set directly.
    m_form->mhz->findChild<QLineEdit*>()->setText("14,5");
    m_form->Button1->click();
    QCOMPARE(m_errors, QStringList{"'14,5,6125' ist kein gültiger Gleitkommawert."});
    QCOMPARE(m_form->Ergebnis->toPlainText(), "");
    QVERIFY(m_form->lbFehler->isHidden());
    QCOMPARE(pinSymbols(*m_form), before);
    QVERIFY(m_form->isVisible()); // and the program goes on
    m_form->mhz->setAsInteger(145);
    m_form->Button1->click();
    QCOMPARE(m_form->Ergebnis->toPlainText().split('\n').size(), 3);
}

void CalculateTest::rasterErrorComesBeforeTheConversionError() {
    enter(Entry{0, 1, 0, 145, 625, 0});
    m_form->mhz->findChild<QLineEdit*>()->setText("14,5");
    m_form->Button1->click();
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_form->Ergebnis->toPlainText(), kRasterError);
    QVERIFY(m_form->lbFehler->isVisible());
}

// With the program's own error box: captioned with the program's title, the error icon, the
// message with its full stop. A timer reads and closes it, as a user would.
void CalculateTest::conversionErrorShowsTheErrorBox() {
    SetUpApplication();
    enter(Entry{0, 0, 0, 145, 612, 5});
    m_form->mhz->findChild<QLineEdit*>()->setText("14,5");

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    m_form->Button1->click();
    QCOMPARE(title, "Bosch Diodenmatrix berechnen");
    QCOMPARE(text, "'14,5,6125' ist kein gültiger Gleitkommawert.");
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(m_form->Ergebnis->toPlainText(), "");
}

// What a screen reader says of each coding pin follows its colour, the pin's number said once,
// and the result memo reads as text.
void CalculateTest::screenReaderHearsTheWiring() {
    const auto description = [this](int pin) {
        QWidget* pad = m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
        return heardOf(QAccessible::queryAccessibleInterface(pad));
    };
    enter(Entry{0, 0, 0, 145, 612, 5}); // "Erg 11xx212331x2131x", pins 28 down to 13
    m_form->Button1->click();
    const std::pair<int, QString> pins[] = {
        {28, "Pin 28: direkt an Pin 1"},
        {26, "Pin 26: offen"},
        {24, "Pin 24: Diode an Pin 2"},
        {23, "Pin 23: direkt an Pin 1"},
        {20, "Pin 20: Diode an Pin 3"},
        {17, "Pin 17: Diode an Pin 2"},
        {15, "Pin 15: Diode an Pin 3"},
        {13, "Pin 13: offen"},
        {1, "Pin 1: Masse"},
        {12, "Pin 12: nicht belegt"},
    };
    for (const auto& [pin, expected] : pins)
        QCOMPARE(description(pin), expected);
    QAccessibleTextInterface* memo =
        QAccessible::queryAccessibleInterface(m_form->Ergebnis)->textInterface();
    QCOMPARE(memo->text(0, memo->characterCount()).section('\n', 2, 2), "Erg\t11xx212331x2131x");

    // A raster error leaves the coding pins white, which is no wiring: they say there is no
    // result, and the next result reads as a wiring again.
    enter(Entry{0, 1, 0, 145, 625, 0});
    m_form->Button1->click();
    for (int pin = 13; pin <= 28; ++pin)
        QCOMPARE(description(pin), QString("Pin %1: kein Ergebnis (Raster-Fehler)").arg(pin));
    QCOMPARE(description(1), "Pin 1: Masse");
    enter(Entry{0, 0, 0, 145, 612, 5});
    m_form->Button1->click();
    QCOMPARE(description(24), "Pin 24: Diode an Pin 2");
    QCOMPARE(description(26), "Pin 26: offen");
}

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
