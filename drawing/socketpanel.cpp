#include "drawing/socketpanel.h"
#include "widgets/windowsfaces.h"

#include "drawing/socketpins.h"
#include "drawing/wiringlayer.h"
#include "matrix/radio.h"
#include "widgets/findcomponent.h"
#include "wiring/diodedrawing.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <array>

namespace {

constexpr int kFocusFrameInset = 3; // inside the bevel, in the margin round the socket body
// Beyond the text's advance: a glyph's ink may reach past it, the more so on a scaled screen or
// in a scaled picture, whose glyphs are not those of the 96 dpi screen scaled.
constexpr int kLabelSlack = 2;

// "Pin 1" to "Pin 28" paint no background, so a wider box changes no pixel: each label is as
// wide as its text needs at any scale, never narrower than the form has it.
void widenLabelsToTheirText(QWidget& panel) {
    for (QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int needed =
            qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())) + kLabelSlack;
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

// A pin's pad as a screen reader sees it: one name that says the pin and what it is wired to
// ("Pin 28: direkt an Pin 1"), read from the socket panel whenever asked, with no description
// that would say the pin a second time, and no children: the pin circle and the centre dot
// inside are only its picture.
class AccessiblePinPad : public QAccessibleWidget {
public:
    AccessiblePinPad(QWidget* pad, int pin)
        : QAccessibleWidget(pad, QAccessible::Client), m_pin(pin) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return {};
        if (t == QAccessible::Name)
            if (const auto* panel = qobject_cast<const SocketPanel*>(widget()->parentWidget()))
                return panel->pinAccessibleName(m_pin);
        return QAccessibleWidget::text(t);
    }

private:
    int m_pin;
};

// The pads are the socket panel's children "pp1" to "pp28".
QAccessibleInterface* accessiblePinPad(const QString& className, QObject* object) {
    if (className != QLatin1String("Panel") || object == nullptr || !object->isWidgetType() ||
        qobject_cast<SocketPanel*>(object->parent()) == nullptr)
        return nullptr;
    const QString name = object->objectName();
    bool isNumber = false;
    const int pin = name.startsWith(QLatin1String("pp")) ? name.mid(2).toInt(&isNumber) : 0;
    if (!isNumber || pin < 1 || pin > 28)
        return nullptr;
    return new AccessiblePinPad(static_cast<QWidget*>(object), pin);
}

} // namespace

// The wiring lies over the socket body with its marker and pin labels, and under the pin pads.
SocketPanel::SocketPanel(QWidget* parent) : Panel(parent) {
    // Before the form: naming a pad in it already makes and keeps the pad's interface.
    static const bool padsDescribed = [] {
        QAccessible::installFactory(accessiblePinPad);
        return true;
    }();
    (void)padsDescribed;
    setupUi(this);
    useWindowsFaces(this);
    widenLabelsToTheirText(*this);
    m_wiring = new WiringLayer(*sockel, [this](Canvas& canvas) { paintWiring(canvas); });
    m_wiring->stackUnder(pp1);
}

void SocketPanel::showResult(const TMatrixResult& result) {
    for (int k = 0; k < kCodePins; ++k)
        codePin(k)->setBrushColor(result.RasterError ? clWhite : result.PinColors[k]);
    m_rasterError = result.RasterError;
    announceCodingPins();
}

void SocketPanel::showPinSymbols(const std::string& symbols) {
    for (int k = 0; k < kCodePins && k < static_cast<int>(symbols.size()); ++k) {
        const PinWiringRow* row = pinWiringOfSymbol(symbols[static_cast<std::size_t>(k)]);
        codePin(k)->setBrushColor(row != nullptr ? row->colour : clWhite);
    }
    m_rasterError = false;
    announceCodingPins();
}

QWidget* SocketPanel::pinPad(int pin) const {
    return FindComponent<Panel>(*this, QStringLiteral("pp%1").arg(pin));
}

void SocketPanel::setDiodesShown(bool shown) {
    m_diodesShown = shown;
}

void SocketPanel::repaintWiring() {
    m_wiring->repaint();
}

void SocketPanel::updateWiring() {
    m_wiring->update();
}

void SocketPanel::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        Panel::keyPressEvent(event);
        return;
    }
    const QPoint centre = rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
    QCoreApplication::sendEvent(this, &menu);
}

void SocketPanel::paintEvent(QPaintEvent* event) {
    Panel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect =
        rect().adjusted(kFocusFrameInset, kFocusFrameInset, -kFocusFrameInset, -kFocusFrameInset);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void SocketPanel::paintWiring(Canvas& canvas) const {
    const SocketPins pins(*this);
    wiring::DrawDiodes(
        canvas, pins,
        {.showDiodes = m_diodesShown, .pin1Left = pp1->x(), .socketHeight = sockel->height()});
}

QString SocketPanel::pinAccessibleName(int pin) const {
    const auto* pad = FindComponent<Panel>(*this, QStringLiteral("pp%1").arg(pin));
    if (pad == nullptr)
        return {};
    for (int k = 0; k < kCodePins; ++k) {
        if (PinOfPosition(k) != pin)
            continue;
        // All white after a raster error, which would read as "offen": a wiring, and wrong.
        const QString state = m_rasterError ? QStringLiteral("kein Ergebnis (Raster-Fehler)")
                                            : QString::fromUtf8(wiringOf(codePin(k)->brushColor()));
        return QStringLiteral("Pin %1: %2").arg(pin).arg(state);
    }
    return pad->accessibleDescription();
}

void SocketPanel::announceCodingPins() {
    if (!QAccessible::isActive())
        return;
    for (int k = 0; k < kCodePins; ++k) {
        if (auto* pad = FindComponent<Panel>(*this, QStringLiteral("pp%1").arg(PinOfPosition(k)))) {
            QAccessibleEvent changed(pad, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

Shape* SocketPanel::codePin(int position) const {
    const std::array<Shape*, kCodePins> circles{p1, p2,  p3,  p4,  p5,  p6,  p7,  p8,
                                                p9, p10, p11, p12, p13, p14, p15, p16};
    return circles[static_cast<std::size_t>(radio::circleOfPin(PinOfPosition(position)) - 1)];
}
