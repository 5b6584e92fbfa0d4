// The main window as it starts: every control under its name, in its place, with its caption,
// hint, font and start value.
#include "formfile.h"
#include "matrix/matrix.h"
#include "tests/heard.h"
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

// Every widget of the main window's form and of its socket panel's form below their top
// widgets. The window's controls lie in its client area, which scrolls on a small screen.
std::vector<FormWidget> formWidgets() {
    std::vector<FormWidget> widgets;
    for (const char* path : {DIODENMATRIX_WINDOW_FORM, DIODENMATRIX_SOCKET_FORM})
        for (FormWidget widget : readForm(QString::fromUtf8(path))) {
            // The window's own entry has no parent. It has to go because placesAndParents() looks
            // entries up with findChild(), which searches below the window and does not return the
            // window itself.
            if (widget.parent.isEmpty())
                continue;
            // The form file gives Form1 as the parent of these controls, while in the running
            // window their parent is named "client". Without the rename the parent check in
            // placesAndParents() would fail for them.
            if (widget.parent == "Form1")
                widget.parent = "client";
            widgets.push_back(widget);
        }
    return widgets;
}

// The form's entry of the named widget.
FormWidget formWidget(const QString& name) {
    // The forms are read on the first call and kept for the rest of the run, so looking up a
    // widget per shape in socketPins() does not read the files again.
    static const std::vector<FormWidget> widgets = formWidgets();
    for (const FormWidget& widget : widgets)
        if (widget.name == name)
            return widget;
    // An unknown name gives an empty entry instead of an error. Callers notice it by comparison,
    // as socketPins() does when the empty parent differs from the pad's name.
    return {};
}

// The control whose name the focus widget carries, or the radio group it belongs to.
QString focusedControl() {
    QWidget* widget = QApplication::focusWidget();
    // Within a radio group the focus sits on one of the buttons. Stepping up to its parent gives
    // the group, whose name tabOrder() expects.
    if (widget && qobject_cast<QRadioButton*>(widget))
        widget = widget->parentWidget();
    if (widget && widget->objectName().startsWith("qt_"))
        widget = widget->parentWidget(); // the spin field's own line edit
    // With no focus at all the result is an empty string, so a lost focus shows up as a gap in the
    // list that tabOrder() compares.
    return widget ? widget->objectName() : QString();
}

} // namespace

// QTest runs the private slots as tests, apart from init(), cleanup() and the slots ending in
// _data. init() and cleanup() surround every test function and every data row, so a test may
// resize the window, type into it or switch modes without affecting the next one.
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
    // QTest pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row, so the two names must be changed together.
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

    // Holds a fresh window during a test and is null between cleanup() and the next init().
    // Pointers to controls taken from it end with the test.
    std::unique_ptr<TForm1> m_form;
};

// Builds and shows the window, then waits until it is on screen, because the tests read laid-out
// geometry, wrapped lines and the focus, which a window not yet shown does not settle.
void FormTest::init() {
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// QTest calls this after a failed test as well, so the old window is gone before init() makes the
// next one and the two cannot compete for activation.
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

// The running window holds every control of its forms under its name, in its parent, in its place.
void FormTest::placesAndParents() {
    const std::vector<FormWidget> widgets = formWidgets();
    // An empty list would let the loop below pass without having checked anything.
    QVERIFY2(!widgets.empty(), "the forms cannot be read");
    for (const FormWidget& place : widgets) {
        auto* control = m_form->findChild<QWidget*>(place.name);
        QVERIFY2(control, qPrintable(place.name));
        QVERIFY2(control->parentWidget()->objectName() == place.parent, qPrintable(place.name));
        // The geometry is optional in a form entry. This check returns from the test before the
        // lines below dereference a missing one.
        QVERIFY2(place.geometry, qPrintable(place.name));
        // The pin labels paint no background and widen to what their text needs at any scale.
        QRect geometry = control->geometry();
        // Only growth is forgiven: a label given 30 in the form and now 34 wide is compared as 30,
        // while one that shrank to 28 keeps its width and fails. Position and height still have to
        // match exactly.
        if (qobject_cast<QLabel*>(control) && place.parent == "Panel1" &&
            geometry.width() >= place.geometry->width())
            geometry.setWidth(place.geometry->width());
        QVERIFY2(geometry == *place.geometry, qPrintable(QString("%1 at %2,%3 %4x%5")
                                                             .arg(place.name)
                                                             .arg(control->x())
                                                             .arg(control->y())
                                                             .arg(control->width())
                                                             .arg(control->height())));
    }
}

// Every pin pad of the socket: a raised pad with its circle in the fill its form gives it and a
// grey centre dot on top, as the window starts and before any calculation.
void FormTest::socketPins() {
    for (int number = 1; number <= 28; ++number) {
        const QString padName = QString("pp%1").arg(number);
        auto* pad = m_form->findChild<Panel*>(padName);
        QVERIFY2(pad, qPrintable(padName));
        QCOMPARE(pad->parentWidget(), m_form->Panel1);
        QCOMPARE(pad->bevelOuter(), Panel::bvRaised);
        // findChildren() returns the shapes in the order of children(), and Qt paints later
        // siblings over earlier ones. That is why shapes[0] can be taken as the circle and
        // shapes[1] as the dot.
        const QList<Shape*> shapes = pad->findChildren<Shape*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(shapes.size(), 2); // the circle, then the dot on top of it
        for (Shape* shape : shapes) {
            // The form entry is found by the shape's own object name, so a shape without a name,
            // or with one the forms do not know, fails at the parent comparison below.
            const FormWidget form = formWidget(shape->objectName());
            QCOMPARE(form.parent, padName);
            QCOMPARE(shape->shape(), Shape::stCircle);
            // A shape whose form entry has no brushColor is expected to be white. The default is
            // turned into a decimal string so that both cases pass through toUInt(), which reads
            // base 10.
            QCOMPARE(shape->brushColor(),
                     form.properties.value("brushColor", QString::number(clWhite)).toUInt());
        }
        QCOMPARE(shapes[1]->brushColor(), Shape::Color{0xC0C0C0});
        QVERIFY(pad->children().indexOf(shapes[1]) > pad->children().indexOf(shapes[0]));
    }
    QCOMPARE(m_form->Panel1->sockel->shape(), Shape::stRectangle);
    QCOMPARE(m_form->Panel1->sockel->brushColor(), clWhite);
    QCOMPARE(m_form->Panel1->Shape56->brushColor(), Shape::Color{0x00FFFF});
    QCOMPARE(m_form->ShapeMhz->brushColor(), Shape::Color{16443866});
    QCOMPARE(m_form->Shape1->brushColor(), Shape::Color{14938339});
    QCOMPARE(m_form->Shape11->brushColor(), Shape::Color{14024703});
}

void FormTest::captions() {
    // The tables hold pointers to the members instead of names, so a control that is renamed or
    // removed stops the build here, not the test at run time.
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

    // The order of the items matters as much as their wording, since the item index is what
    // startValues() checks: rgRaster starts at index 1, "20    kHz", and rgRelais at index 0,
    // "kein Relais". The run of spaces in a caption is compared too.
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
    // Collecting all hints and comparing the two maps whole finds a hint that is missing or
    // altered as well as one that was added. A control with a hint but no object name would land
    // under an empty key and fail too.
    std::map<QString, QString> found; // every control of the window that has a hint
    // findChildren() leaves out the window itself, whose empty hint is checked in window().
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
    // The text is compared, not the number, so the leading zeros count. They go with the display
    // format "000" checked below; mhz and hz show theirs plainly.
    QCOMPARE(m_form->khz->text(), "000");
    QCOMPARE(m_form->hz->text(), "0");
    QVERIFY(m_form->cbDiodenAnzeigen->isChecked());
    // isHidden() asks whether the label itself was hidden. isVisible() would also turn false
    // because of a hidden parent and prove less.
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
    // The lower limit reads 0 for hz as well, although hasLimits() is false for it.
    for (SpinEdit* field : {m_form->mhz, m_form->khz, m_form->hz})
        QCOMPARE(field->minValue(), 0.0);
}

void FormTest::memoLines() {
    // The expected text of Anschluss and Hinweise comes from the form file, so a change of wording
    // there needs no change here. Ergebnis is spelled out because its first text is a fixed start
    // line.
    const std::tuple<QPlainTextEdit*, QStringList> memos[] = {
        {m_form->Ergebnis, {"berechnete Bitfolge"}},
        {m_form->Anschluss, formWidget("Anschluss").properties["plainText"].split('\n')},
        {m_form->Hinweise, formWidget("Hinweise").properties["plainText"].split('\n')},
    };
    for (const auto& [memo, lines] : memos) {
        QCOMPARE(memo->toPlainText().split('\n'), lines);
        QVERIFY(memo->isReadOnly());
        // With both scroll bars off, a user has no bar to bring hidden text into view. The checks
        // on line count and cursor position below therefore make sure that nothing is cut off.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Every line fits the width unwrapped, and the last one is still in sight.
        for (QTextBlock block = memo->document()->firstBlock(); block.isValid();
             block = block.next())
            QVERIFY2(block.lineCount() == 1, qPrintable(block.text()));
        // cursorRect() gives viewport coordinates, so the rectangle at the end of the text is
        // compared with the viewport's own rect(). It must lie wholly inside, which means a last
        // line cut in half fails.
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRect(end)));
    }
}

void FormTest::fonts() {
    // QFontInfo reports the font that Qt really uses after matching, whereas font() returns what
    // was asked for. The check fails where the family is not available and another one steps in.
    QCOMPARE(QFontInfo(m_form->font()).family(), "Liberation Sans");
    QCOMPARE(m_form->font().pointSize(), 8);
    for (QLabel* label : {m_form->Label2, m_form->Label3, m_form->lbBeschriftungHz})
        QCOMPARE(label->font().pointSize(), 12);
    QCOMPARE(m_form->Button1->font().pointSize(), 12);
    QCOMPARE(m_form->lbHzReststellen->font().pointSize(), 10);
    QCOMPARE(m_form->lbFehler->font().pointSize(), 24);
    QVERIFY(m_form->lbFehler->font().bold());
    QCOMPARE(m_form->lbFehler->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Again asked of QFontInfo, because a substitute for the requested font might be proportional.
    QVERIFY(QFontInfo(m_form->Ergebnis->font()).fixedPitch()); // the code words line up
    QCOMPARE(m_form->rgModus->font().pointSize(), 8);
}

void FormTest::tabOrder() {
    // The list starts and ends with rgRaster: 15 different stops and 15 presses of Tab, the last
    // of which must lead back to the beginning. A new control that takes the focus by Tab has to
    // be entered here.
    const QStringList expected = {
        "rgRaster", "Ergebnis", "rgRelais", "btnInfo",   "rgZF",    "cbDiodenAnzeigen",
        "Panel1",   "Hinweise", "Button1",  "Anschluss", "btPrint", "rgModus",
        "mhz",      "khz",      "hz",       "rgRaster"};
    // The window must be active first, because QApplication::focusWidget() reports no control in
    // an inactive one.
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Item 1 is the one checked at the start. In an exclusive group Qt lets Tab stop at the
    // checked button, so the round begins where it will also come back.
    m_form->rgRaster->button(1)->setFocus();
    QStringList visited{focusedControl()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, so each one must pass
        // Tab on itself. A memo that kept the key would appear twice in the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }
    QCOMPARE(visited, expected);
}

void FormTest::calcPanelFollowsTheBottomEdge() {
    // Taken before the resize, as rgModus is expected to stay exactly where it was.
    const QRect modus = m_form->rgModus->geometry();
    m_form->resize(700, 800);
    // 375 + 425 = 800 and the width is 700, so the panel ends at the new bottom edge and fills the
    // window from side to side. Button1 keeps a margin of 6 at both ends: 6 + 688 + 6 = 700.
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

    // The control's name serves both as the row's tag and as the first column. The role travels as
    // an int and is turned back in accessibleNames(). A row without a description demands an empty
    // one.
    const auto row = [](const char* control, QAccessible::Role role, const QString& name,
                        const QString& description = {}) {
        QTest::newRow(control) << control << int(role) << name << description;
    };
    row("Form1", QAccessible::Window, "QX4ZR Diodenmatrix für Boschgeräte mit PLL");
    row("mhz", QAccessible::SpinBox, "MHz - Anteil der Wunschfrequenz",
        "MHz - Anteil der Wunschfrequenz");
    row("khz", QAccessible::SpinBox, "KHz - Anteil der Wunschfrequenz",
        "KHz - Anteil der Wunschfrequenz");
    // Here name and description differ: the hint explains the permitted digits but does not say
    // what the field is, so the name is a text of its own. For mhz and khz the hint serves as
    // both.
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
    // The name is the first line of the hint without its full stop, and the description is the
    // whole hint.
    row("Image1", QAccessible::Graphic, "Pinbelegung bzw. Schaltzeichen einer Diode",
        "Pinbelegung bzw. Schaltzeichen einer Diode.\nK = Kathode, A = Anode");
    row("lbFehler", QAccessible::StaticText, "Raster-Fehler");
    // The label shows just "00", which says little when read aloud, so the name puts an
    // explanation before the text.
    row("lbHzReststellen", QAccessible::StaticText, "Reststellen der Hz-Angabe: 00");
    row("Panel1", QAccessible::Client, "Kodiersockel",
        "Kontextmenü (rechte Maustaste, Menütaste oder Umschalt+F10): "
        "Verdrahtungsplan speichern …, Verdrahtungsplan drucken …, "
        "Kanalbuch aus Kanalliste …, Sockel ablesen …");
    row("sockel", QAccessible::Client, "Ansicht der Verdrahtung des Kodiersockels",
        "Ansicht der Verdrahtung des Kodiersockels in dem Boschgerät.");
    // The pins are a sample, in the state before any calculation. That all 28 names begin with
    // their pin number is checked in pinPadsHaveNoFillerChildren().
    row("pp1", QAccessible::Client, "Pin 1: Masse", "");
    row("pp2", QAccessible::Client, "Pin 2: beim Empfang Low, beim Senden High", "");
    row("pp3", QAccessible::Client, "Pin 3: beim Empfang High, beim Senden Low", "");
    row("pp4", QAccessible::Client, "Pin 4: nicht belegt", "");
    row("pp12", QAccessible::Client, "Pin 12: nicht belegt", "");
    row("pp13", QAccessible::Client, "Pin 13: offen", "");
    row("pp28", QAccessible::Client, "Pin 28: offen", "");
}

// What a screen reader reads of each control: role, name and description.
void FormTest::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // findChild() cannot return the window itself, so its row is handled separately.
    auto* widget = control == "Form1" ? m_form.get() : m_form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->isValid());
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // The cast turns the one-bit state field into a bool, so that QCOMPARE gets two values of the
    // same type.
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
    // Filled by the walk over the accessible tree and then compared with the widget tree. A
    // control that exists as a widget but is absent from this set is out of a screen reader's
    // reach.
    QSet<QObject*> reached;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        reached.insert(iface->object());
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(m_form.get()));

    QList<QWidget*> controls;
    // Names beginning with "qt_" belong to Qt's inner parts, such as the line edit inside a spin
    // field. The field around it is checked in their place.
    for (QWidget* widget : m_form->findChildren<QWidget*>())
        if (widget->focusPolicy() != Qt::NoFocus && !widget->objectName().startsWith("qt_"))
            controls << widget;
    // The pads are added whatever their focus policy, since the focus test above need not select
    // them.
    for (int pin = 1; pin <= 28; ++pin)
        controls << m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
    // Besides the 28 pins, at least 11 controls must have been found, so a filter that suddenly
    // matches almost nothing does not pass unnoticed.
    QVERIFY(controls.size() > 28 + 10);
    for (QWidget* control : controls) {
        // For a widget without an object name the message falls back on its class name.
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

    // The flag says whether pressing the button opens a dialog. Three buttons with two keys each
    // make six rows, because Qt has separate codes for Return and the keypad's Enter, the latter
    // arriving with the keypad modifier.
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
    // A failed QVERIFY inside focusButton() returns from that helper alone. Without this check the
    // test would go on with a button that may be null or lack the focus.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pushButton->hasFocus());
    QSignalSpy pressed(pushButton, &QPushButton::clicked);
    int dialogs = 0;
    // The timer must run before the key is sent: a modal dialog holds keyClick() until it is
    // closed, and only a timer firing in the dialog's own event loop can close it. Rejecting ends
    // that loop, and counting shows whether a second dialog followed.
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
    // Until a calculation has run, the first line reads "berechnete Bitfolge", as memoLines()
    // checks. The code word for the start values proves that the handler did its work and not just
    // that the click was signalled.
    if (!opensDialog)
        QCOMPARE(m_form->Ergebnis->toPlainText().section('\n', 0, 0), "TX\tx100100000000000");
}

void FormTest::heldEnterReachesNoDialog_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Info") << "btnInfo";
    QTest::newRow("drucken") << "btPrint";
}

// The button is handed back through a reference because QVERIFY contains a plain return and so
// needs a void function. Callers must ask QTest::currentTestFailed() afterwards, as the pointer is
// null when no button has that name.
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
    // Stays false if the timer never meets an active dialog, so the test cannot pass without the
    // repeats having been sent.
    bool openAfterRepeats = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The repeats reach the dialog once it is the active window, through its focus widget.
        if (!dialog || QApplication::activeWindow() != dialog || !QApplication::focusWidget())
            return;
        ++dialogs;
        // Connected before the repeats go out, so that a default button pressed by one of them is
        // counted.
        connect(dialog, &QDialog::accepted, [&accepted] { ++accepted; });
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; i < 5; ++i) {
            // A held key can arrive as pairs of release and press, both marked as auto-repeat by
            // the last argument of the event. Five rounds send ten such events, so a handler that
            // ignores repeated presses but reacts to repeated releases is caught as well.
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(type, Qt::Key_Return, Qt::NoModifier, "\r", true);
                QApplication::sendEvent(focus, &repeat);
            }
        }
        // Works off what the repeats may have left in the queue, so that a delayed close takes
        // effect before the dialog's visibility is read.
        QApplication::processEvents();
        // Has to be noted before reject(), which hides the dialog. The reject() itself is needed
        // to end the modal loop, as otherwise keyPress() below would not return.
        openAfterRepeats = dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
    answer.start(10);
    // A press without a release: the key still counts as held while the dialog is open. The call
    // returns once the timer has closed the dialog, and the release follows after that.
    QTest::keyPress(pushButton, Qt::Key_Return);
    answer.stop();
    QTest::keyRelease(pushButton, Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    QVERIFY(openAfterRepeats);
    QCOMPARE(accepted, 0);

    // A different button and a full click show that the handling of repeats ended with the release
    // and does not swallow the next real key press.
    m_form->Button1->setFocus();
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QCOMPARE(m_form->Ergebnis->toPlainText().section('\n', 0, 0), "TX\tx100100000000000");
}

// A screen reader hears each field's range, value and step: the limits of MHz and kHz, and for
// the Hz field, which has none of its own, the range the radio type keeps it in.
void FormTest::spinFieldsReportTheirRange() {
    // The values differ from the start values 144, 0 and 0, so an interface that reported a fixed
    // or outdated value would be found out.
    m_form->mhz->setAsInteger(145);
    m_form->khz->setAsInteger(612);
    m_form->hz->setAsInteger(5);
    // QVERIFY and QCOMPARE return from the lambda alone. A failure is still recorded for the test,
    // but the checks after it run on.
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
    // A range of 0 to 5 in steps of 5 leaves the two values 0 and 5, as the field's hint says.
    check(m_form->hz, 0, 5, 5, 5);
    // A mouse click takes the way a user's choice takes, through the radio button itself.
    QTest::mouseClick(m_form->rgModus->button(1), Qt::LeftButton); // KF81: tens of Hz
    m_form->hz->setAsInteger(25);
    // Steps of 25 up to 75 give the values 0, 25, 50 and 75. Counted in tens of Hz, the 25 set
    // here stands for 250 Hz.
    check(m_form->hz, 0, 75, 25, 25);
    QTest::mouseClick(m_form->rgModus->button(0), Qt::LeftButton);
    // Back in the first mode the 25 no longer fits the range, and the field is expected to read 0,
    // not the upper limit 5.
    check(m_form->hz, 0, 5, 0, 5);
}

// A pin's pad is one thing to a screen reader, which names the pin once: its pin circle and
// centre dot are only its picture and stay out of the tree.
void FormTest::pinPadsHaveNoFillerChildren() {
    for (int pin = 1; pin <= 28; ++pin) {
        auto* pad = m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pad);
        // As widgets the pads do have two children, which socketPins() counts. It is the
        // accessible interface that must report none.
        QCOMPARE(iface->childCount(), 0);
        const QString heard = heardOf(iface);
        // The colon belongs to the comparison: for pad 1 a text beginning with "Pin 12: " would
        // not pass.
        QVERIFY2(heard.startsWith(QString("Pin %1: ").arg(pin)), qPrintable(heard));
        QCOMPARE(heard.count(QString("Pin %1").arg(pin)), 1);
        QCOMPARE(iface->parent()->object(), m_form->Panel1);
    }
    // The same rule seen from the other side: walking down from the window must not lead to an
    // object whose parent's name begins with "pp", even if the pad itself reports no children.
    // Interfaces without an object, and objects without a parent, are passed over.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
        const QObject* object = iface->object();
        QVERIFY2(!object || !object->parent() || !object->parent()->objectName().startsWith("pp"),
                 qPrintable(object->objectName()));
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(m_form.get()));
}

// Supplies main() with a QApplication and runs the slots of FormTest. The .moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(FormTest)
#include "form_test.moc"
