// The main window as it starts: every control under its name, in its place, with its caption,
// hint, font and start value.
#include "matrix/matrix.h"
#include "window/application.h"
#include "window/mainwindow.h"

#include <QAccessible>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

namespace {

// The controls of the window (in its client area, which scrolls on a small screen) and of the
// calculation panel, in their parent's coordinates.
struct Place {
    const char* name;
    const char* parent;
    QRect geometry;
};

const Place kPlaces[] = {
    {"Image1", "client", {400, 48, 65, 57}},
    {"ShapeMhz", "client", {8, 6, 73, 49}},
    {"Label2", "client", {16, 8, 33, 20}},
    {"Shape1", "client", {81, 6, 73, 49}},
    {"Label3", "client", {87, 8, 30, 20}},
    {"Shape11", "client", {154, 6, 73, 49}},
    {"lbHzReststellen", "client", {203, 33, 14, 16}},
    {"lbBeschriftungHz", "client", {156, 8, 20, 20}},
    {"Ergebnis", "client", {8, 70, 219, 73}},
    {"rgRaster", "client", {232, 8, 73, 57}},
    {"rgRelais", "client", {232, 64, 129, 97}},
    {"btnInfo", "client", {400, 16, 57, 25}},
    {"rgZF", "client", {312, 8, 81, 57}},
    {"cbDiodenAnzeigen", "client", {376, 112, 89, 17}},
    {"pCalc", "client", {0, 220, 483, 425}},
    {"rgModus", "client", {8, 158, 457, 50}},
    {"mhz", "client", {16, 32, 57, 21}},
    {"khz", "client", {88, 32, 57, 21}},
    {"hz", "client", {159, 32, 41, 21}},
    {"lbFehler", "pCalc", {180, 40, 207, 37}},
    {"Panel1", "pCalc", {8, 56, 172, 369}},
    {"Hinweise", "pCalc", {186, 282, 281, 129}},
    {"Button1", "pCalc", {6, 6, 471, 33}},
    {"Anschluss", "pCalc", {186, 80, 281, 193}},
    {"btPrint", "pCalc", {402, 41, 75, 25}},
    {"sockel", "Panel1", {14, 10, 145, 345}},
    {"Label4", "Panel1", {40, 16, 24, 13}},
    {"Label5", "Panel1", {104, 16, 30, 13}},
    {"Shape56", "Panel1", {72, 8, 25, 17}},
    {"Label6", "Panel1", {40, 40, 24, 13}},
    {"Label7", "Panel1", {40, 64, 24, 13}},
};

// Pin n: its pin circle, the circle's fill, its centre dot, and where the pin panel lies.
struct Pin {
    int number;
    const char* circle;
    Shape::Color fill;
    const char* dot;
    QPoint place;
};

const Pin kPins[] = {
    {1, "pinS1", clBlack, "p1s2", {16, 16}},        {2, "pinS2", clRed, "Shape2", {16, 40}},
    {3, "pinS3", clLime, "Shape12", {16, 64}},      {4, "Shape9", clWhite, "Shape10", {16, 88}},
    {5, "Shape7", clWhite, "Shape8", {16, 112}},    {6, "Shape5", clWhite, "Shape6", {16, 136}},
    {7, "Shape3", clWhite, "Shape4", {16, 160}},    {8, "Shape13", clWhite, "Shape14", {16, 184}},
    {9, "Shape25", clWhite, "Shape26", {16, 208}},  {10, "Shape15", clWhite, "Shape16", {16, 232}},
    {11, "Shape17", clWhite, "Shape18", {16, 256}}, {12, "Shape19", clWhite, "Shape20", {16, 280}},
    {13, "p1", clWhite, "Shape22", {16, 304}},      {14, "p2", clWhite, "Shape24", {16, 328}},
    {15, "p3", clWhite, "Shape48", {136, 328}},     {16, "p4", clWhite, "Shape50", {136, 304}},
    {17, "p5", clWhite, "Shape52", {136, 280}},     {18, "p6", clWhite, "Shape54", {136, 256}},
    {19, "p7", clWhite, "Shape30", {136, 232}},     {20, "p8", clWhite, "Shape46", {136, 208}},
    {21, "p9", clWhite, "Shape32", {136, 184}},     {22, "p10", clWhite, "Shape42", {136, 160}},
    {23, "p11", clWhite, "Shape40", {136, 136}},    {24, "p12", clWhite, "Shape38", {136, 112}},
    {25, "p13", clWhite, "Shape36", {136, 88}},     {26, "p14", clWhite, "Shape34", {136, 64}},
    {27, "p15", clWhite, "Shape44", {136, 40}},     {28, "p16", clWhite, "Shape28", {136, 16}},
};

const QStringList kAnschluss = {
    "Die eingegeben Frequenz ist die Frequenz auf ",
    "die man einstellen will. Zur Berechnung wird wie",
    "folgt verfahren:",
    "TX = Frequenz (ggf minus/plus Relaisshift)",
    "RX = Frequenz - ZF (21,4 oder 10,7 MHz)",
    "",
    "Bedeutung der Farben:",
    "",
    "weiss     : unbeschaltet",
    "schwarz : alle Pins direkt ohne Diode mit Pin 1 verbinden.",
    "rot          : alle Pins über je eine Diode (Anode) nach",
    "                Pin 2 (Kathode) verbinden.",
    "grün       : alle Pins über je eine Diode (Anode) nach",
    "                Pin 3 (Kathode) verbinden.",
};

const QStringList kHinweise = {
    "Pin 1:ist Masse",
    "Pin 2:ist beim Empfang Low (beim Drücken der ",
    "         PTT Taste wechselt der Zustand auf High)",
    "Pin 3:ist beim Empfang High (beim Drücken der ",
    "         PTT Taste wechselt der Zustand auf Low)",
    "",
    "Einstellung von RASTER und passende ZF des ",
    "Boschgerätes beachten!",
};

// The control whose name the focus widget carries, or the radio group it belongs to.
QString focusedControl() {
    QWidget* widget = QApplication::focusWidget();
    if (widget && qobject_cast<QRadioButton*>(widget))
        widget = widget->parentWidget();
    if (widget && widget->objectName().startsWith("qt_"))
        widget = widget->parentWidget(); // the spin field's own line edit
    return widget ? widget->objectName() : QString();
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void placesAndParents();
    void socketPins();
    void captions();
    void hints();
    void startValues();
    void memoLines();
    void fonts();
    void tabOrder();
    void calcPanelFollowsTheBottomEdge();
    void accessibleNames_data();
    void accessibleNames();
    void everyControlHasANameInTheTree();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void heldEnterReachesNoDialog_data();
    void heldEnterReachesNoDialog();
    void spinFieldsReportTheirRange();
    void pinPadsHaveNoFillerChildren();

private:
    // The window active and the named button focused, as Tab would leave it.
    void focusButton(const QString& name, QPushButton*& pushButton);

    std::unique_ptr<TForm1> m_form;
};

void FormTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void FormTest::cleanup() {
    m_form.reset();
}

void FormTest::window() {
    QCOMPARE(m_form->objectName(), "Form1");
    QCOMPARE(m_form->windowTitle(), "QX4ZR Diodenmatrix für Boschgeräte mit PLL");
    QCOMPARE(m_form->size(), QSize(483, 645)); // the client area
    QVERIFY(m_form->toolTip().isEmpty());
    QCOMPARE(Application::hintHidePause(), 10000);
    QVERIFY(!m_form->windowIcon().isNull());
    QCOMPARE(m_form->Image1->pixmap().size(), QSize(64, 58)); // unscaled
    QVERIFY(!m_form->Image1->hasScaledContents());
}

void FormTest::placesAndParents() {
    for (const Place& place : kPlaces) {
        auto* control = m_form->findChild<QWidget*>(place.name);
        QVERIFY2(control, place.name);
        QVERIFY2(control->parentWidget()->objectName() == place.parent, place.name);
        // The pin labels paint no background and widen to what their text needs at any scale.
        QRect geometry = control->geometry();
        if (qobject_cast<QLabel*>(control) && QString(place.parent) == "Panel1" &&
            geometry.width() >= place.geometry.width())
            geometry.setWidth(place.geometry.width());
        QVERIFY2(geometry == place.geometry, qPrintable(QString("%1 at %2,%3 %4x%5")
                                                            .arg(place.name)
                                                            .arg(control->x())
                                                            .arg(control->y())
                                                            .arg(control->width())
                                                            .arg(control->height())));
    }
}

void FormTest::socketPins() {
    for (const Pin& pin : kPins) {
        const QString panelName = QString("pp%1").arg(pin.number);
        auto* panel = m_form->findChild<Panel*>(panelName);
        QVERIFY2(panel, qPrintable(panelName));
        QCOMPARE(panel->parentWidget(), m_form->Panel1);
        QCOMPARE(panel->geometry(), QRect(pin.place, QSize(20, 20)));
        QCOMPARE(panel->bevelOuter(), Panel::bvRaised);

        auto* circle = panel->findChild<Shape*>(pin.circle);
        auto* dot = panel->findChild<Shape*>(pin.dot);
        QVERIFY2(circle && dot, qPrintable(panelName));
        QCOMPARE(circle->geometry(), QRect(1, 1, 18, 18));
        QCOMPARE(circle->shape(), Shape::stCircle);
        QCOMPARE(circle->brushColor(), pin.fill);
        QCOMPARE(dot->geometry(), QRect(5, 5, 10, 10));
        QCOMPARE(dot->shape(), Shape::stCircle);
        QCOMPARE(dot->brushColor(), Shape::Color{0xC0C0C0});
        QVERIFY(panel->children().indexOf(dot) > panel->children().indexOf(circle)); // on top
    }
    QCOMPARE(m_form->Panel1->sockel->shape(), Shape::stRectangle);
    QCOMPARE(m_form->Panel1->sockel->brushColor(), clWhite);
    QCOMPARE(m_form->Panel1->Shape56->brushColor(), Shape::Color{0x00FFFF});
    QCOMPARE(m_form->ShapeMhz->brushColor(), Shape::Color{16443866});
    QCOMPARE(m_form->Shape1->brushColor(), Shape::Color{14938339});
    QCOMPARE(m_form->Shape11->brushColor(), Shape::Color{14024703});
}

void FormTest::captions() {
    const std::pair<QLabel*, QString> labels[] = {
        {m_form->Label2, "MHz"},
        {m_form->Label3, "KHz"},
        {m_form->lbBeschriftungHz, "Hz"},
        {m_form->lbHzReststellen, "00"},
        {m_form->lbFehler, "Raster-Fehler"},
        {m_form->Panel1->Label4, "Pin 1"},
        {m_form->Panel1->Label5, "Pin 28"},
        {m_form->Panel1->Label6, "Pin 2"},
        {m_form->Panel1->Label7, "Pin 3"},
    };
    for (const auto& [label, text] : labels)
        QCOMPARE(label->text(), text);
    QCOMPARE(m_form->btnInfo->text(), "Info");
    QCOMPARE(m_form->Button1->text(), "Rechne");
    QCOMPARE(m_form->btPrint->text(), "drucken");
    QCOMPARE(m_form->cbDiodenAnzeigen->text(), "zeige Dioden");
    QCOMPARE(m_form->Panel1->caption(), "Kodiersockel");
    QVERIFY(m_form->pCalc->caption().isEmpty());

    const std::tuple<RadioGroup*, QString, QStringList, int> groups[] = {
        {m_form->rgRaster, "Raster", {"12,5 kHz", "20    kHz"}, 1},
        {m_form->rgRelais,
         "Relais",
         {"kein Relais", "-600 kHz (2m)", "-4,6 MHz (2m)", "-9,8 MHz (4m)", "-7,6 MHz (70cm)"},
         1},
        {m_form->rgZF, "ZF", {"21,4 MHz", "10,7 MHz"}, 1},
        {m_form->rgModus, "Modus", {"2m / 70cm", "KF81", "KF83"}, 3},
    };
    for (const auto& [group, title, items, columns] : groups) {
        QCOMPARE(group->title(), title);
        QCOMPARE(group->items(), items);
        QCOMPARE(group->columns(), columns);
    }
}

void FormTest::hints() {
    const std::map<QString, QString> expected = {
        {"Image1", "Pinbelegung bzw. Schaltzeichen einer Diode.\nK = Kathode, A = Anode"},
        {"Ergebnis", "Hier wird das Ergebis der Matris als Bitfolge dargestellt."},
        {"rgRaster", "Einstellung des Frequenzraster"},
        {"rgRelais", "Einstellung der Relaisablage"},
        {"btnInfo", "Programmhinweise"},
        {"rgZF", "Bei KFE-165, KF163 usw. ZF auf 21,5 MHz,\n"
                 "bei KF161 mit PLL ZF auf 10,7 MHz einstellen."},
        {"Button1", "Startet die Berechnung und Anzeige der Diodenmatrix."},
        {"mhz", "MHz - Anteil der Wunschfrequenz"},
        {"khz", "KHz - Anteil der Wunschfrequenz"},
        {"hz", "Bei 20 kHz Raster immer 0, bei 12,5 kHz Raster ggf die 500 Hz Stelle.\n"
               "Kann also nur den Wert 0 oder 5 haben."},
        {"sockel", "Ansicht der Verdrahtung des Kodiersockels in dem Boschgerät."},
    };
    std::map<QString, QString> found; // every control of the window that has a hint
    for (QWidget* widget : m_form->findChildren<QWidget*>())
        if (!widget->toolTip().isEmpty())
            found[widget->objectName()] = widget->toolTip();
    QCOMPARE(found, expected);
}

void FormTest::startValues() {
    QCOMPARE(m_form->rgModus->itemIndex(), 0);
    QCOMPARE(m_form->rgRaster->itemIndex(), 1);
    QCOMPARE(m_form->rgZF->itemIndex(), 0);
    QCOMPARE(m_form->rgRelais->itemIndex(), 0);
    QVERIFY(m_form->rgZF->isEnabled());
    QCOMPARE(m_form->mhz->text(), "144");
    QCOMPARE(m_form->khz->text(), "000");
    QCOMPARE(m_form->hz->text(), "0");
    QVERIFY(m_form->cbDiodenAnzeigen->isChecked());
    QVERIFY(m_form->lbFehler->isHidden());

    // The settings of the three fields.
    QCOMPARE(m_form->mhz->valueType(), SpinEdit::vtInteger);
    QCOMPARE(m_form->mhz->maxValue(), 500.0);
    QCOMPARE(m_form->mhz->increment(), 1.0);
    QCOMPARE(m_form->khz->valueType(), SpinEdit::vtFloat);
    QCOMPARE(m_form->khz->maxValue(), 999.0);
    QCOMPARE(m_form->khz->displayFormat(), "000");
    QCOMPARE(m_form->khz->maxLength(), 3);
    QCOMPARE(m_form->hz->valueType(), SpinEdit::vtInteger);
    QVERIFY(!m_form->hz->hasLimits());
    QCOMPARE(m_form->hz->increment(), 5.0);
    for (SpinEdit* field : {m_form->mhz, m_form->khz, m_form->hz})
        QCOMPARE(field->minValue(), 0.0);
}

void FormTest::memoLines() {
    const std::tuple<QPlainTextEdit*, QStringList> memos[] = {
        {m_form->Ergebnis, {"berechnete Bitfolge"}},
        {m_form->Anschluss, kAnschluss},
        {m_form->Hinweise, kHinweise},
    };
    for (const auto& [memo, lines] : memos) {
        QCOMPARE(memo->toPlainText().split('\n'), lines);
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Every line fits the width unwrapped, and the last one is still in sight.
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid();
             block = block.next())
            QVERIFY2(block.lineCount() == 1, qPrintable(block.text()));
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect(end)));
    }
}

void FormTest::fonts() {
    QCOMPARE(QFontInfo(m_form->font()).family(), "Liberation Sans");
    QCOMPARE(m_form->font().pointSize(), 8);
    for (QLabel* label : {m_form->Label2, m_form->Label3, m_form->lbBeschriftungHz})
        QCOMPARE(label->font().pointSize(), 12);
    QCOMPARE(m_form->Button1->font().pointSize(), 12);
    QCOMPARE(m_form->lbHzReststellen->font().pointSize(), 10);
    QCOMPARE(m_form->lbFehler->font().pointSize(), 24);
    QVERIFY(m_form->lbFehler->font().bold());
    QCOMPARE(m_form->lbFehler->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(QFontInfo(m_form->Ergebnis->font()).fixedPitch()); // the code words line up
    QCOMPARE(m_form->rgModus->font().pointSize(), 8);
}

void FormTest::tabOrder() {
    const QStringList expected = {
        "rgRaster", "Ergebnis", "rgRelais",  "btnInfo", "rgZF",   "cbDiodenAnzeigen",
        "Hinweise", "Button1",  "Anschluss", "btPrint", "Panel1", "rgModus",
        "mhz",      "khz",      "hz",        "rgRaster"};
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->rgRaster->button(1)->setFocus();
    QStringList visited{focusedControl()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }
    QCOMPARE(visited, expected);
}

void FormTest::calcPanelFollowsTheBottomEdge() {
    const QRect modus = m_form->rgModus->geometry();
    m_form->resize(700, 800);
    QCOMPARE(m_form->pCalc->geometry(), QRect(0, 375, 700, 425));
    QCOMPARE(m_form->Button1->geometry(), QRect(6, 6, 688, 33));
    QCOMPARE(m_form->rgModus->geometry(), modus);
    QCOMPARE(m_form->Panel1->geometry(), QRect(8, 56, 172, 369));
}

void FormTest::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const auto row = [](const char* control, QAccessible::Role role, const QString& name,
                        const QString& description = {}) {
        QTest::newRow(control) << control << int(role) << name << description;
    };
    row("Form1", QAccessible::Window, "QX4ZR Diodenmatrix für Boschgeräte mit PLL");
    row("mhz", QAccessible::SpinBox, "MHz - Anteil der Wunschfrequenz",
        "MHz - Anteil der Wunschfrequenz");
    row("khz", QAccessible::SpinBox, "KHz - Anteil der Wunschfrequenz",
        "KHz - Anteil der Wunschfrequenz");
    row("hz", QAccessible::SpinBox, "Hz - Anteil der Wunschfrequenz",
        "Bei 20 kHz Raster immer 0, bei 12,5 kHz Raster ggf die 500 Hz Stelle.\n"
        "Kann also nur den Wert 0 oder 5 haben.");
    row("Ergebnis", QAccessible::EditableText, "Ergebnis",
        "Hier wird das Ergebis der Matris als Bitfolge dargestellt.");
    row("Anschluss", QAccessible::EditableText, "Anschluss");
    row("Hinweise", QAccessible::EditableText, "Hinweise");
    row("rgRaster", QAccessible::Grouping, "Raster", "Einstellung des Frequenzraster");
    row("rgRelais", QAccessible::Grouping, "Relais", "Einstellung der Relaisablage");
    row("rgZF", QAccessible::Grouping, "ZF",
        "Bei KFE-165, KF163 usw. ZF auf 21,5 MHz,\nbei KF161 mit PLL ZF auf 10,7 MHz einstellen.");
    row("rgModus", QAccessible::Grouping, "Modus");
    row("btnInfo", QAccessible::Button, "Info", "Programmhinweise");
    row("Button1", QAccessible::Button, "Rechne",
        "Startet die Berechnung und Anzeige der Diodenmatrix.");
    row("btPrint", QAccessible::Button, "drucken");
    row("cbDiodenAnzeigen", QAccessible::CheckBox, "zeige Dioden");
    row("Image1", QAccessible::Graphic, "Pinbelegung bzw. Schaltzeichen einer Diode",
        "Pinbelegung bzw. Schaltzeichen einer Diode.\nK = Kathode, A = Anode");
    row("lbFehler", QAccessible::StaticText, "Raster-Fehler");
    row("lbHzReststellen", QAccessible::StaticText, "Reststellen der Hz-Angabe: 00");
    row("Panel1", QAccessible::Client, "Kodiersockel",
        "Kontextmenü (rechte Maustaste, Menütaste oder Umschalt+F10): "
        "Verdrahtungsplan speichern …, Verdrahtungsplan drucken …, "
        "Kanalbuch aus Kanalliste …, Sockel ablesen …");
    row("sockel", QAccessible::Client, "Ansicht der Verdrahtung des Kodiersockels",
        "Ansicht der Verdrahtung des Kodiersockels in dem Boschgerät.");
    row("pp1", QAccessible::Client, "Pin 1", "Pin 1: Masse");
    row("pp2", QAccessible::Client, "Pin 2", "Pin 2: beim Empfang Low, beim Senden High");
    row("pp3", QAccessible::Client, "Pin 3", "Pin 3: beim Empfang High, beim Senden Low");
    row("pp4", QAccessible::Client, "Pin 4", "Pin 4: nicht belegt");
    row("pp12", QAccessible::Client, "Pin 12", "Pin 12: nicht belegt");
    row("pp13", QAccessible::Client, "Pin 13", "Pin 13: offen");
    row("pp28", QAccessible::Client, "Pin 28", "Pin 28: offen");
}

// What a screen reader reads of each control: role, name and description.
void FormTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    auto* widget = control == "Form1" ? m_form.get() : m_form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(bool(iface->state().invisible), widget->isHidden()); // "Raster-Fehler" at start
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), memo->toPlainText());
    }
}

// From the window down, a screen reader reaches every control that takes the focus, every pin
// and the radio groups' items, and each has a name.
void FormTest::everyControlHasANameInTheTree() {
    QSet<QObject*> reached;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        reached.insert(iface->object());
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(m_form.get()));

    QList<QWidget*> controls;
    for (QWidget* widget : m_form->findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !widget->objectName().startsWith("qt_"))
            controls << widget;
    for (int pin = 1; pin <= 28; ++pin)
        controls << m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
    QVERIFY(controls.size() > 28 + 10);
    for (QWidget* control : controls) {
        const QString what = control->objectName().isEmpty() ? control->metaObject()->className()
                                                             : control->objectName();
        QVERIFY2(reached.contains(control), qPrintable(what));
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                 qPrintable(what));
    }
}

void FormTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opensDialog");

    const std::pair<const char*, bool> buttons[] = {
        {"Button1", false}, {"btnInfo", true}, {"btPrint", true}};
    for (const auto& [name, opensDialog] : buttons) {
        QTest::addRow("%s, Return", name)
            << name << int(Qt::Key_Return) << int(Qt::NoModifier) << opensDialog;
        QTest::addRow("%s, keypad Enter", name)
            << name << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << opensDialog;
    }
}

// The key reaches the button's handler once: "Rechne" calculates, "Info" and "drucken" open
// their dialog, which a timer answers as the user would.
void FormTest::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opensDialog);
#ifdef _WIN32
    if (button == "btPrint")
        QSKIP("Windows' print dialog is native and modal outside Qt: no timer can answer it");
#endif

    QPushButton* pushButton = nullptr;
    focusButton(button, pushButton);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pushButton->hasFocus());
    QSignalSpy pressed(pushButton, &QPushButton::clicked);
    int dialogs = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&dialogs] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    answer.start(10);

    QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(dialogs, opensDialog ? 1 : 0);
    if (!opensDialog)
        QCOMPARE(m_form->Ergebnis->toPlainText().section('\n', 0, 0), "TX\tx100100000000000");
}

void FormTest::heldEnterReachesNoDialog_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Info") << "btnInfo";
    QTest::newRow("drucken") << "btPrint";
}

void FormTest::focusButton(const QString& name, QPushButton*& pushButton) {
    pushButton = m_form->findChild<QPushButton*>(name);
    QVERIFY(pushButton);
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    pushButton->setFocus();
}

// Enter held on "Info" or "drucken": the button opens its dialog once, and the key's repeats,
// which go to whatever has the focus in the dialog, neither close it nor press its default
// button. Once the key is let go, Enter presses buttons again.
void FormTest::heldEnterReachesNoDialog() {
    QFETCH(QString, button);
#ifdef _WIN32
    if (button == "btPrint")
        QSKIP("Windows' print dialog is native and modal outside Qt: no timer can answer it");
#endif
    QPushButton* pushButton = nullptr;
    focusButton(button, pushButton);
    if (QTest::currentTestFailed())
        return;
    int dialogs = 0;
    int accepted = 0;
    bool openAfterRepeats = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The repeats reach the dialog once it is the active window, through its focus widget.
        if (!dialog || QApplication::activeWindow() != dialog || !QApplication::focusWidget())
            return;
        ++dialogs;
        connect(dialog, &QDialog::accepted, [&accepted] { ++accepted; });
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 5; ++i) {
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, Qt::Key_Return, Qt::NoModifier, "\r", true);
                QApplication::sendEvent(focus, &repeat);
            }
        }
        QApplication::processEvents();
        openAfterRepeats = dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start(10);
    QTest::keyPress(pushButton, Qt::Key_Return);
    answer.stop();
    QTest::keyRelease(pushButton, Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    QVERIFY(openAfterRepeats);
    QCOMPARE(accepted, 0);

    m_form->Button1->setFocus();
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QCOMPARE(m_form->Ergebnis->toPlainText().section('\n', 0, 0), "TX\tx100100000000000");
}

// A screen reader hears each field's range, value and step: the limits of MHz and kHz, and for
// the Hz field, which has none of its own, the range the radio type keeps it in.
void FormTest::spinFieldsReportTheirRange() {
    m_form->mhz->setAsInteger(145);
    m_form->khz->setAsInteger(612);
    m_form->hz->setAsInteger(5);
    const auto check = [](SpinEdit* field, double low, double high, double value, double step) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
        QAccessibleValueInterface* range = iface->valueInterface();
        QVERIFY(range);
        QCOMPARE(range->minimumValue().toDouble(), low);
        QCOMPARE(range->maximumValue().toDouble(), high);
        QCOMPARE(range->currentValue().toDouble(), value);
        QCOMPARE(range->minimumStepSize().toDouble(), step);
    };
    check(m_form->mhz, 0, 500, 145, 1);
    check(m_form->khz, 0, 999, 612, 1);
    check(m_form->hz, 0, 5, 5, 5);
    QTest::mouseClick(m_form->rgModus->button(1), Qt::LeftButton); // KF81: tens of Hz
    m_form->hz->setAsInteger(25);
    check(m_form->hz, 0, 75, 25, 25);
    QTest::mouseClick(m_form->rgModus->button(0), Qt::LeftButton);
    check(m_form->hz, 0, 5, 0, 5);
}

// A pin's pad is one thing to a screen reader: its pin circle and centre dot are only its
// picture and stay out of the tree.
void FormTest::pinPadsHaveNoFillerChildren() {
    for (int pin = 1; pin <= 28; ++pin) {
        auto* pad = m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pad);
        QCOMPARE(iface->childCount(), 0);
        QCOMPARE(iface->text(QAccessible::Name), QString("Pin %1").arg(pin));
        QCOMPARE(iface->parent()->object(), m_form->Panel1);
    }
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        const QObject* object = iface->object();
        QVERIFY2(!object || !object->parent() || !object->parent()->objectName().startsWith("pp"),
                 qPrintable(object->objectName()));
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(m_form.get()));
}

QTEST_MAIN(FormTest)
#include "form_test.moc"
