// "Sockel ablesen …": a wiring clicked, keyed or typed into the dialog is read back as decode
// reads it; a socket of a known calculation becomes its channel again, and "Übernehmen" sets
// the window so that "Rechne" gives that socket; all of it also from the keyboard alone.
#include "drawing/socketentry.h"
#include "matrix/decode.h"
#include "plan/decodetext.h"
#include "tests/heard.h"
#include "tests/pincolour.h"
#include "widgets/shape.h"
#include "window/application.h"
#include "window/mainwindow.h"
#include "window/socketreaddialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// A channel as the window's fields and groups hold it.
struct Channel {
    int modus = 0;
    int raster = 1;
    int zf = 0;
    int relais = 0;
    int mhz = 0;
    int khz = 0;
    int hz = 0;
};

std::int64_t channelHz(const Channel& c) {
    const int hzUnit = c.modus == 0 || c.hz < 10 ? 100 : 10;
    return std::int64_t{c.mhz} * 1'000'000 + std::int64_t{c.khz} * 1'000 + c.hz * hzUnit;
}

// The pin symbols the calculation gives for the channel.
QString socketOf(const Channel& c) {
    TMatrixInput input;
    input.Modus = c.modus;
    input.Raster = c.raster;
    input.ZF = c.zf;
    input.Relais = c.relais;
    input.MhzText = std::to_string(c.mhz);
    input.KhzValue = c.khz;
    input.HzValue = c.hz;
    return QString::fromStdString(ComputeMatrix(input).PinSymbols);
}

QString ergOf(const TForm1& form) {
    for (const QString& line : form.Ergebnis->toPlainText().split(u'\n'))
        if (line.startsWith("Erg"))
            return line.section(u'\t', 1).trimmed();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Channel)

class SocketReadTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuItemBelowThePlan();
    void entryAgreesWithDecode_data();
    void entryAgreesWithDecode();
    void noChannelNamesThePin_data();
    void noChannelNamesThePin();
    void knownSocketBecomesItsChannel_data();
    void knownSocketBecomesItsChannel();
    void keyboardAlone();
    void everyControlIsNamed();
    void startsFromTheLastCalculation_data();
    void startsFromTheLastCalculation();
    void outlinesWholeWhenScaled();

private:
    SocketReadDialog* openDialog();
    void clickPin(int pin);

    std::unique_ptr<TForm1> m_form;
    QPointer<SocketReadDialog> m_dialog;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
};

void SocketReadTest::init() {
    m_errors.clear();
    m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void SocketReadTest::cleanup() {
    QCOMPARE(m_errors, QStringList());
    m_form.reset();
    Application::setErrorSink(m_previousSink);
}

SocketReadDialog* SocketReadTest::openDialog() {
    m_form->readSocketAction().trigger();
    m_dialog = m_form->findChild<SocketReadDialog*>();
    return m_dialog && QTest::qWaitForWindowExposed(m_dialog) ? m_dialog.data() : nullptr;
}

// At the pad's centre, on whatever the user's pointer would hit there: the pin circle's dot.
void SocketReadTest::clickPin(int pin) {
    QWidget* pad = m_dialog->socket->pinPad(pin);
    const QPoint centre = pad->geometry().center();
    QWidget* hit = m_dialog->socket->childAt(centre);
    QVERIFY(hit == pad || pad->isAncestorOf(hit));
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(m_dialog->socket, centre));
}

// Last, below the plan's items and their reason, a separator and the channel book; enabled
// before any "Rechne".
void SocketReadTest::menuItemBelowThePlan() {
    const QList<QAction*> actions = m_form->planMenu().actions();
    QVERIFY(actions.size() >= 6);
    QCOMPARE(actions.last(), &m_form->readSocketAction());
    QCOMPARE(actions.last()->text(), "Sockel ablesen …");
    QCOMPARE(actions.at(actions.size() - 2), &m_form->bookAction());
    QVERIFY(actions.at(actions.size() - 3)->isSeparator());
    QVERIFY(actions.indexOf(&m_form->printPlanAction()) < actions.size() - 3);
    QVERIFY(!m_form->savePlanAction().isEnabled());
    QVERIFY(m_form->readSocketAction().isEnabled());
}

// Steps: "click N" and "space N" (the pad of pin N focused, then Space) step a pin, "key K"
// presses an arrow key on the focused pad, "type T" replaces the line edit's text as typed,
// "paste T" as pasted, "modus N" chooses the mode, "copymemo MHz kHz relay" copies the main
// window's memo after "Rechne" and "pastememo" pastes it. Whatever the steps, the socket, the line
// edit, the pins' colours and what a screen reader hears agree, and the result is decode's.
void SocketReadTest::entryAgreesWithDecode_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("problem"); // the start of the line edit's complaint

    const QString sheet = "x233x33121131311"; // 145.600 MHz, relay -0.6 MHz
    QTest::newRow("each click steps open, pin 1, pin 2, pin 3, open")
        << QStringList{"click 28", "click 27", "click 27", "click 26", "click 26",
                       "click 26", "click 25", "click 25", "click 25", "click 25"}
        << "123xxxxxxxxxxxxx"
        << "";
    QTest::newRow("pins 13 and 14 on the other row")
        << QStringList{"click 13", "click 14", "click 14", "click 15"} << "xxxxxxxxxxxxx121"
        << "";
    QTest::newRow("typed as a sheet shows it") << QStringList{"type " + sheet} << sheet << "";
    QTest::newRow("pasted with blanks, line ends and a capital X")
        << QStringList{"paste X233 x331\t2113 1311\n"} << sheet << "";
    QTest::newRow("the memo's Erg line as copied")
        << QStringList{"paste Erg\t11xx212331x2131x"} << "11xx212331x2131x"
        << "";
    QTest::newRow("the whole memo copied, with its relay line")
        << QStringList{"copymemo 145 600 1", "pastememo"} << sheet << "";
    QTest::newRow("typed, then a click steps on from the typed wiring")
        << QStringList{"type " + sheet, "click 13", "click 24"} << "x233133121131312"
        << "";
    QTest::newRow("Space and arrows: down the row of pins 28 to 15, across to 13")
        << QStringList{"space 28", "key Down", "space", "space",  "key Down", "key Down",
                       "space 15", "key Left", "space", "key Up", "space"}
        << "12xxxxxxxxxxx111"
        << "";
    QTest::newRow("a wrong symbol names its pin and changes nothing")
        << QStringList{"type " + sheet, "type x233x33121131a11"} << sheet
        << "Pin 15: 'a' ist kein Symbol";
    QTest::newRow("a letter beyond ASCII counts as one symbol")
        << QStringList{"type " + sheet, "paste x233x33121131ä11"} << sheet
        << "Pin 15: das Zeichen ist kein Symbol";
    QTest::newRow("too few symbols name the first missing pin")
        << QStringList{"type " + sheet, "type x233 x331"} << sheet << "Pin 20: fehlt";
    QTest::newRow("too many symbols") << QStringList{"type " + sheet, "type " + sheet + "1"}
                                      << sheet << "Pin 13: der letzte Kodierpin";
    QTest::newRow("the mode moves the flag pin")
        << QStringList{"modus 1", "type x1x3x313x13131xx"} << "x1x3x313x13131xx"
        << "";
}

void SocketReadTest::entryAgreesWithDecode() {
    QFETCH(QStringList, steps);
    QFETCH(QString, symbols);
    QFETCH(QString, problem);
    QAccessible::setActive(true);
    QVERIFY(openDialog());
    const int height = m_dialog->height();
    for (const QString& step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        const QString rest = step.section(u' ', 1);
        if (verb == "click") {
            clickPin(rest.toInt());
        } else if (verb == "space") {
            if (!rest.isEmpty())
                m_dialog->socket->pinPad(rest.toInt())->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else if (verb == "key") {
            const Qt::Key key = rest == "Down"   ? Qt::Key_Down
                                : rest == "Up"   ? Qt::Key_Up
                                : rest == "Left" ? Qt::Key_Left
                                                 : Qt::Key_Right;
            QTest::keyClick(QApplication::focusWidget(), key);
        } else if (verb == "type") {
            m_dialog->symbols->setFocus();
            m_dialog->symbols->selectAll();
            QTest::keyClicks(m_dialog->symbols, rest);
        } else if (verb == "paste" || verb == "pastememo") {
            if (verb == "paste")
                QApplication::clipboard()->setText(rest);
            m_dialog->symbols->setFocus();
            m_dialog->symbols->selectAll();
            QTest::keySequence(m_dialog->symbols, QKeySequence::Paste);
        } else if (verb == "modus") {
            m_dialog->modus->setCurrentIndex(rest.toInt());
        } else if (verb == "copymemo") {
            // The main window's result for MHz, kHz and relay, its memo selected and copied
            // as a user does it.
            m_form->mhz->setAsInteger(rest.section(u' ', 0, 0).toInt());
            m_form->khz->setAsInteger(rest.section(u' ', 1, 1).toInt());
            m_form->rgRelais->setItemIndex(rest.section(u' ', 2, 2).toInt());
            m_form->Button1->click();
            m_form->Ergebnis->selectAll();
            m_form->Ergebnis->copy();
        }
    }
    m_dialog->layout()->activate();

    QCOMPARE(QString::fromStdString(m_dialog->socket->pinSymbols()), symbols);
    QCOMPARE(m_dialog->symbolsProblem->text().isEmpty(), problem.isEmpty());
    QCOMPARE(m_dialog->height(), height); // a complaint moves no button
    if (problem.isEmpty()) {
        QCOMPARE(m_dialog->symbols->text().remove(QRegularExpression("\\s")).replace(u'X', u'x'),
                 symbols);
        QCOMPARE(m_dialog->symbols->accessibleDescription(), "");
    } else {
        QVERIFY2(m_dialog->symbolsProblem->text().startsWith(problem),
                 qPrintable(m_dialog->symbolsProblem->text()));
        // The complaint is the line edit's description, which a screen reader is told of.
        QCOMPARE(m_dialog->symbols->accessibleDescription(), m_dialog->symbolsProblem->text());
    }

    for (int pin = 13; pin <= 28; ++pin) {
        const char symbol = symbols.at(28 - pin).toLatin1();
        const auto* circle = m_dialog->socket->findChild<Shape*>(QString("p%1").arg(pin - 12));
        QCOMPARE(circle->brushColor(), expectedWiringOfSymbol(symbol).colour);
        QAccessibleInterface* pad =
            QAccessible::queryAccessibleInterface(m_dialog->socket->pinPad(pin));
        QCOMPARE(heardOf(pad), QString("Pin %1: %2")
                                   .arg(pin)
                                   .arg(QString::fromUtf8(pinWiringOfSymbol(symbol)->words)));
    }

    // decode's reading of the socket shown, with the dialog's mode, ZF and relay.
    const DecodeInput input{.Modus = m_dialog->modus->currentIndex(),
                            .ZF = m_dialog->zf->currentIndex(),
                            .Relais = m_dialog->relais->currentIndex(),
                            .PinSymbols = symbols.toStdString()};
    QStringList channels;
    QString text;
    try {
        const DecodeResult read = decodePins(input);
        text = decodeText(read, input.Modus, QLocale::system().decimalPoint()).trimmed();
        for (const std::int64_t hz : read.FrequenciesHz)
            channels << QString::number(hz);
    } catch (const MatrixError& error) {
        text = QString::fromUtf8(error.what());
    }
    QVERIFY2(m_dialog->result->toPlainText().endsWith(text),
             qPrintable(m_dialog->result->toPlainText()));
    QStringList listed;
    for (int row = 0; row < m_dialog->channels->count(); ++row)
        listed << m_dialog->channels->item(row)->data(Qt::UserRole).toString();
    QCOMPARE(listed, channels);
    QAccessible::setActive(false);
}

// Symbols that no calculation gives: the result names the pin, no channel is offered and
// nothing can be taken over.
void SocketReadTest::noChannelNamesThePin_data() {
    QTest::addColumn<int>("modus");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<QString>("pin");
    QTest::newRow("mode 0, a diode at the flag pin 28") << 0 << "2233x33121131311"
                                                        << "Pin 28:";
    QTest::newRow("KF81, a diode at the flag pin 20") << 1 << "x1x3x3133131311x"
                                                      << "Pin 20:";
    QTest::newRow("every pin open: hundredths 127") << 0 << "xxxxxxxxxxxxxxxx"
                                                    << "Pin 19:";
}

void SocketReadTest::noChannelNamesThePin() {
    QFETCH(int, modus);
    QFETCH(QString, symbols);
    QFETCH(QString, pin);
    QVERIFY(openDialog());
    m_dialog->modus->setCurrentIndex(modus);
    QVERIFY(m_dialog->socket->setPinSymbols(symbols.toStdString()));
    QVERIFY2(m_dialog->result->toPlainText().contains("\n" + pin),
             qPrintable(m_dialog->result->toPlainText()));
    QCOMPARE(m_dialog->channels->count(), 0);
    QVERIFY(!m_dialog->takeButton->isEnabled());
    m_dialog->takeChannel();
    QVERIFY(m_dialog->isVisible());
}

// The calculation's socket typed in with the channel's mode, ZF and relay: the channel is among
// those offered; taken over, the window holds the channel and its settings and shows that socket
// again, also after another "Rechne".
void SocketReadTest::knownSocketBecomesItsChannel_data() {
    QTest::addColumn<Channel>("channel");
    QTest::newRow("2m, 12.5 kHz, relay -0.6, 145.6125")
        << Channel{.modus = 0, .raster = 0, .relais = 1, .mhz = 145, .khz = 612, .hz = 5};
    QTest::newRow("70cm, 20 kHz, 433.500") << Channel{.mhz = 433, .khz = 500};
    QTest::newRow("KF81, 5 kHz, ZF 10.7, 84.015")
        << Channel{.modus = 1, .raster = 0, .zf = 1, .mhz = 84, .khz = 15};
    QTest::newRow("KF83, 6.25 kHz, 172.50625")
        << Channel{.modus = 2, .raster = 1, .mhz = 172, .khz = 506, .hz = 25};
}

void SocketReadTest::knownSocketBecomesItsChannel() {
    QFETCH(Channel, channel);
    const QString socket = socketOf(channel);
    QVERIFY(openDialog());
    m_dialog->modus->setCurrentIndex(channel.modus);
    if (m_dialog->zf->isEnabled())
        m_dialog->zf->setCurrentIndex(channel.zf);
    QCOMPARE(m_dialog->zf->currentIndex(), channel.zf);
    m_dialog->relais->setCurrentIndex(channel.relais);
    m_dialog->symbols->setFocus();
    QTest::keyClicks(m_dialog->symbols, socket);

    QListWidgetItem* item = nullptr;
    for (int row = 0; row < m_dialog->channels->count(); ++row)
        if (m_dialog->channels->item(row)->data(Qt::UserRole).toLongLong() == channelHz(channel))
            item = m_dialog->channels->item(row);
    QVERIFY2(item, qPrintable(m_dialog->result->toPlainText()));
    QCOMPARE(m_dialog->takeButton->isEnabled(), m_dialog->channels->count() == 1);
    m_dialog->channels->setCurrentItem(item);
    QVERIFY(m_dialog->takeButton->isEnabled());
    QTest::mouseClick(m_dialog->takeButton, Qt::LeftButton);
    QTRY_VERIFY(!m_dialog);

    QCOMPARE(m_form->rgModus->itemIndex(), channel.modus);
    QCOMPARE(m_form->rgRaster->itemIndex(), channel.raster);
    QCOMPARE(m_form->rgZF->itemIndex(), channel.zf);
    QCOMPARE(m_form->rgRelais->itemIndex(), channel.relais);
    QCOMPARE(m_form->mhz->asInteger(), channel.mhz);
    QCOMPARE(m_form->khz->asInteger(), channel.khz);
    QCOMPARE(m_form->hz->asInteger(), channel.hz);
    QCOMPARE(ergOf(*m_form), socket);
    QVERIFY(m_form->savePlanAction().isEnabled()); // computed: the plan can be saved
    m_form->Button1->click();
    QCOMPARE(ergOf(*m_form), socket);
}

// Tab to the socket panel, the menu key, the last item; in the dialog, the socket from its
// keys and the line edit, the relay by its label's letter, a channel from the list, Return.
void SocketReadTest::keyboardAlone() {
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->cbDiodenAnzeigen->setFocus();
    QTest::keyClick(m_form->cbDiodenAnzeigen, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->Panel1);
    QTest::keyClick(m_form->Panel1, Qt::Key_Menu);
    QMenu& menu = m_form->planMenu();
    QTRY_VERIFY(menu.isVisible());
    QTest::keyClick(&menu, Qt::Key_Up);
    QCOMPARE(menu.activeAction(), &m_form->readSocketAction());
    QTest::keyClick(&menu, Qt::Key_Return);
    QTRY_VERIFY(m_form->findChild<SocketReadDialog*>());
    m_dialog = m_form->findChild<SocketReadDialog*>();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    QTRY_COMPARE(QApplication::focusWidget(), m_dialog->symbols);

    // 145.600 MHz with relay -0.6 MHz: pins 28 to 25 from the socket's keys, the rest typed.
    QTest::keyClick(m_dialog->symbols, Qt::Key_Backtab);
    QCOMPARE(m_dialog->socket->focusedPin(), 28);
    for (const int steps : {0, 2, 3, 3}) {
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_dialog->symbols);
    QCOMPARE(m_dialog->symbols->text(), "x233xxxxxxxxxxxx");
    QTest::keyClick(m_dialog->symbols, Qt::Key_End);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(m_dialog->symbols, Qt::Key_Backspace);
    QTest::keyClicks(m_dialog->symbols, "x33121131311");
    QTest::keyClick(m_dialog->symbols, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), m_dialog->relais);
    QTest::keyClick(m_dialog->relais, Qt::Key_Down);
    QCOMPARE(m_dialog->relais->currentIndex(), 1);

    // Two channels fit: nothing is taken until one is chosen.
    QCOMPARE(m_dialog->channels->count(), 2);
    QTest::keyClick(m_dialog->relais, Qt::Key_Return);
    QVERIFY(m_dialog);
    QTest::keyClick(m_dialog->relais, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), m_dialog->channels);
    QVERIFY(m_dialog->takeButton->isEnabled()); // the first, where the focus went
    QTest::keyClick(m_dialog->channels, Qt::Key_Down);
    QTest::keyClick(m_dialog->channels, Qt::Key_Up);
    QTest::keyClick(m_dialog->channels, Qt::Key_Return);
    QTRY_VERIFY(!m_dialog);

    QCOMPARE(m_form->mhz->asInteger(), 145);
    QCOMPARE(m_form->khz->asInteger(), 600);
    QCOMPARE(m_form->rgRelais->itemIndex(), 1);
    QCOMPARE(ergOf(*m_form), "x233x33121131311");
}

// Each control that Tab reaches has a name for a screen reader, the channel list too, whose
// label changes with the count of channels.
void SocketReadTest::everyControlIsNamed() {
    QVERIFY(openDialog());
    QCOMPARE(QAccessible::queryAccessibleInterface(m_dialog->channels)->text(QAccessible::Name),
             "Kanal zum Übernehmen");
    for (QWidget* control : m_dialog->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(m_dialog))
            continue;
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->metaObject()->className()));
    }
}

// The dialog shows the socket of the window's last calculation, with the settings it was made
// with, even when the fields have changed since; with no calculation, or after a raster error,
// every pin is open and the settings are the window's.
void SocketReadTest::startsFromTheLastCalculation_data() {
    QTest::addColumn<QStringList>("steps"); // "Rechne MHz kHz Hz raster", or "modus N"
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<int>("modus");
    QTest::addColumn<int>("relais");
    QTest::newRow("no calculation yet") << QStringList{} << "xxxxxxxxxxxxxxxx" << 0 << 0;
    QTest::newRow("after 145.6125, 12.5 kHz")
        << QStringList{"Rechne 145 612 5 0"} << "11xx212331x2131x" << 0 << 0;
    QTest::newRow("after 145.600, relay -0.6, the mode changed since")
        << QStringList{"relais 1", "Rechne 145 600 0 1", "relais 0", "modus 1"}
        << "x233x33121131311" << 0 << 1;
    QTest::newRow("after a raster error")
        << QStringList{"Rechne 145 612 5 0", "Rechne 145 625 0 1"} << "xxxxxxxxxxxxxxxx" << 0 << 0;
}

void SocketReadTest::startsFromTheLastCalculation() {
    QFETCH(QStringList, steps);
    QFETCH(QString, symbols);
    QFETCH(int, modus);
    QFETCH(int, relais);
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        if (words[0] == "Rechne") {
            m_form->rgRaster->setItemIndex(words[4].toInt());
            m_form->mhz->setAsInteger(words[1].toInt());
            m_form->khz->setAsInteger(words[2].toInt());
            m_form->hz->setAsInteger(words[3].toInt());
            m_form->Button1->click();
        } else if (words[0] == "relais") {
            m_form->rgRelais->setItemIndex(words[1].toInt());
        } else if (words[0] == "modus") {
            QTest::mouseClick(m_form->rgModus->button(words[1].toInt()), Qt::LeftButton);
        }
    }
    QVERIFY(openDialog());
    QCOMPARE(QString::fromStdString(m_dialog->socket->pinSymbols()), symbols);
    QCOMPARE(m_dialog->symbols->text(), symbols);
    QCOMPARE(m_dialog->modus->currentIndex(), modus);
    QCOMPARE(m_dialog->relais->currentIndex(), relais);
}

// A control's place in its window's device pixels, as Qt clips it: between its rounded corners.
QRect deviceRect(const QWidget& control) {
    const qreal ratio = control.window()->devicePixelRatioF();
    const QPointF first = QPointF(control.mapTo(control.window(), QPoint(0, 0))) * ratio;
    const QPointF end = first + QPointF(control.width(), control.height()) * ratio;
    return QRect(QPoint(qRound(first.x()), qRound(first.y())),
                 QPoint(qRound(end.x()) - 1, qRound(end.y()) - 1));
}

// The outermost device pixels of a control as its window shows it, clockwise from the top-left
// corner; those under the control "above" are left out.
QList<QRgb> outermostPixels(const QWidget& control, const QWidget* above) {
    const QImage all = control.window()->grab().toImage();
    const QRect device = deviceRect(control);
    const QRect covered = above != nullptr ? deviceRect(*above) : QRect();
    QList<QRgb> ring;
    const auto take = [&](int x, int y) {
        if (!covered.contains(x, y))
            ring << all.pixel(x, y);
    };
    for (int x = device.left(); x < device.right(); ++x)
        take(x, device.top());
    for (int y = device.top(); y < device.bottom(); ++y)
        take(device.right(), y);
    for (int x = device.right(); x > device.left(); --x)
        take(x, device.bottom());
    for (int y = device.bottom(); y > device.top(); --y)
        take(device.left(), y);
    return ring;
}

// On a screen scaled as this run's (100 %, 125 %, 150 %), the outline of the socket's body and
// of its marker, in the dialog as in the main window, and the frame of the empty channel list
// are whole: no pixel of the ring shows the fill inside or the ground outside. (Lines of the
// wiring may cross an outline.) The main window's socket is looked at where the screen shows
// it whole: at 150 % the window is larger than the test's screen and scrolls.
void SocketReadTest::outlinesWholeWhenScaled() {
    QVERIFY(openDialog());
    QCOMPARE(m_dialog->channels->count(), 0);
    struct Control {
        const char* name;
        const QWidget* control;
        const QWidget* above; // the marker lies over the body's top edge
        QList<QColor> notInRing;
    };
    const QColor ground = m_dialog->palette().color(QPalette::Window);
    const QColor yellow(Qt::yellow);
    const QColor white(Qt::white);
    const Control controls[] = {
        {"the window's socket", m_form->Panel1->sockel, m_form->Panel1->Shape56, {white, ground}},
        {"the window's marker", m_form->Panel1->Shape56, nullptr, {yellow, white, ground}},
        {"the dialog's socket",
         m_dialog->socket->sockel,
         m_dialog->socket->Shape56,
         {white, ground}},
        {"the dialog's marker", m_dialog->socket->Shape56, nullptr, {yellow, white, ground}},
        {"the channel list", m_dialog->channels, nullptr, {ground}},
    };
    int looked = 0;
    for (const auto& [name, control, above, notInRing] : controls) {
        if (control->visibleRegion().boundingRect() != control->rect())
            continue;
        ++looked;
        const QList<QRgb> ring = outermostPixels(*control, above);
        for (qsizetype i = 0; i < ring.size(); ++i)
            QVERIFY2(!notInRing.contains(QColor(ring[i])),
                     qPrintable(QString("%1: pixel %2 of %3 of the ring is %4")
                                    .arg(name)
                                    .arg(i)
                                    .arg(ring.size())
                                    .arg(QColor(ring[i]).name())));
    }
    QVERIFY(looked >= 3); // the dialog's always
}

QTEST_MAIN(SocketReadTest)
#include "socketread_test.moc"
