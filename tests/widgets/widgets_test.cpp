// The smaller pieces under the main window: shapes, panels, the lookup by name and Enter on
// push buttons.
#include "widgets/enterkey.h"
#include "widgets/findcomponent.h"
#include "widgets/panel.h"
#include "widgets/shape.h"

#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The grey fill marks pixels the widget leaves alone: DrawChildren without DrawWindowBackground
// keeps the render from painting a background over them.
QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void shapeColours_data();
    void shapeColours();
    void panelBevels_data();
    void panelBevels();
    void lookupByNameAndKind();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void WidgetsTest::shapeColours_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("brush");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("corner");

    // The colour number holds red in its lowest byte: 0x0000FF is red, not blue.
    QTest::newRow("rectangle, red pin (0x0000FF)")
        << int(Shape::stRectangle) << 0x0000FFu << QColor(255, 0, 0) << QColor(Qt::black);
    // Taken apart from the low end: DA = 218 red, E9 = 233 green, FA = 250 blue. The black corner
    // is the outline.
    QTest::newRow("rectangle, light blue box 0x00FAE9DA")
        << int(Shape::stRectangle) << 0x00FAE9DAu << QColor(218, 233, 250) << QColor(Qt::black);
    QTest::newRow("circle, lime pin: corners stay outside")
        << int(Shape::stCircle) << 0x00FF00u << QColor(0, 255, 0) << QColor(Qt::gray);
}

void WidgetsTest::shapeColours() {
    QFETCH(int, kind);
    QFETCH(uint, brush);
    QFETCH(QColor, inside);
    QFETCH(QColor, corner);
    Shape shape;
    shape.resize(18, 18);
    shape.setShape(Shape::ShapeType(kind));
    shape.setBrushColor(brush);
    const QImage image = render(shape);
    QCOMPARE(image.pixelColor(9, 9), inside);
    QCOMPARE(image.pixelColor(0, 0), corner);
    QCOMPARE(shape.brushColor(), brush);
}

void WidgetsTest::panelBevels_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("lightTopLeft");

    QTest::newRow("raised: light above, dark below") << int(Panel::bvRaised) << 1 << true;
    QTest::newRow("lowered: dark above, light below") << int(Panel::bvLowered) << 1 << false;
    QTest::newRow("none: no border") << int(Panel::bvNone) << 0 << false;
}

void WidgetsTest::panelBevels() {
    QFETCH(int, outer);
    QFETCH(int, border);
    QFETCH(bool, lightTopLeft);
    Panel panel;
    panel.resize(20, 20);
    panel.setBevelOuter(Panel::Bevel(outer));
    QCOMPARE(panel.borderWidth(), border);
    const QImage image = render(panel);
    // Taken from the panel's own palette, so the test holds under any style.
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
    if (border == 0) {
        // Still the fill of render(): without a bevel nothing is painted at the edge.
        QCOMPARE(image.pixel(0, 0), QColor(Qt::gray).rgb());
        return;
    }
    // Halfway down, x = 0 and x = 19 hit the left and right sides of the 20 pixel panel, clear of
    // the corners where light and dark lines meet.
    QCOMPARE(image.pixel(0, 10), lightTopLeft ? light : dark);
    QCOMPARE(image.pixel(19, 10), lightTopLeft ? dark : light);
}

void WidgetsTest::lookupByNameAndKind() {
    QWidget window;
    // The widgets are owned by their parents and go with window. The tree is window, unnamed
    // socket, then pin and label, and circle inside pin.
    auto* socket = new Panel(&window);
    auto* pin = new Panel(socket);
    pin->setObjectName("pp13");
    auto* circle = new Shape(pin);
    circle->setObjectName("p1");
    auto* label = new QLabel(socket);
    label->setObjectName("pp14");

    QCOMPARE(FindComponent<Panel>(window, "pp13"), pin); // two levels down
    QCOMPARE(FindComponent<Shape>(window, "p1"), circle);
    QCOMPARE(FindComponent<QWidget>(window, "p1"), circle);  // a shape is a widget
    // Name and kind must both fit; a widget of another class gives null, not a miscast pointer.
    QCOMPARE(FindComponent<Panel>(window, "pp14"), nullptr); // that name is a label
    QCOMPARE(FindComponent<Shape>(window, "pp13"), nullptr);
    QCOMPARE(FindComponent<Panel>(window, "pp15"), nullptr);
}

void WidgetsTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("repeats"); // auto-repeated presses after the first
    QTest::addColumn<int>("clicks");

    // Two places times three ways of pressing make six rows; the Ctrl row below stands outside the
    // loop as the seventh.
    for (const bool inDialog : {false, true}) {
        const char* where = inDialog ? "in a dialog" : "in a window";
        QTest::addRow("%s: Return", where)
            << inDialog << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << 1;
        // The keypad key carries a modifier of its own, so a plain press cannot be told by the
        // absence of all modifiers.
        QTest::addRow("%s: keypad Enter", where)
            << inDialog << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << 1;
        QTest::addRow("%s: Return held, repeating", where)
            << inDialog << int(Qt::Key_Return) << int(Qt::NoModifier) << 3 << 1;
    }
    QTest::newRow("in a window: Ctrl+Return is no press")
        << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << 0;
}

void WidgetsTest::enterPressesTheFocusedButton() {
    QFETCH(bool, inDialog);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, repeats);
    QFETCH(int, clicks);

    std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
    auto* button = new QPushButton("Rechne", window.get());
    auto* other = new QPushButton("Info", window.get()); // the dialog's default button
    other->move(0, 40);
    // Makes the dialog ready to click the wrong button on Return; the last check shows that the
    // focused one wins.
    if (inDialog)
        other->setDefault(true);
    pressOnEnter(*button);
    pressOnEnter(*other);
    window->show();
    // Focus takes effect in an active window, so activation comes before setFocus().
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    button->setFocus();
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy otherPressed(other, &QPushButton::clicked);

    // sendEvent returns after the event is handled, so the counts are final below. A key event the
    // button does not accept goes on to its parent, where a dialog would click its default button.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
        QApplication::sendEvent(button, &event);
    };
    send(QEvent::KeyPress, false);
    // A held key is played as release and press pairs marked as auto-repeat, between one real
    // press and one real release. With 3 repeats that is four presses and still one click.
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(pressed.count(), clicks);
    QCOMPARE(otherPressed.count(), 0);
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
