#include "drawing/socketpanel.h"
#include "widgets/windowsfaces.h"

#include "drawing/socketpins.h"
#include "drawing/wiringlayer.h"
#include "matrix/radio.h"
#include "widgets/findcomponent.h"
#include "wiring/diodedrawing.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <array>

namespace {

constexpr int kFocusFrameInset = 3; // inside the bevel, in the margin round the socket body

} // namespace

// The wiring lies over the socket body with its marker and pin labels, and under the pin pads.
SocketPanel::SocketPanel(QWidget* parent) : Panel(parent) {
    setupUi(this);
    useWindowsFaces(this);
    m_wiring = new WiringLayer(*sockel, [this](Canvas& canvas) { paintWiring(canvas); });
    m_wiring->stackUnder(pp1);
    describeCodingPins();
}

void SocketPanel::showResult(const TMatrixResult& result) {
    for (int k = 0; k < kCodePins; ++k)
        codePin(k)->setBrushColor(result.RasterError ? clWhite : result.PinColors[k]);
    describeCodingPins();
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

// Each coding pin's pad tells a screen reader its wiring: "Pin 20: Diode an Pin 2".
void SocketPanel::describeCodingPins() {
    for (int k = 0; k < kCodePins; ++k) {
        const int pin = PinOfPosition(k);
        if (auto* pad = FindComponent<Panel>(*this, QStringLiteral("pp%1").arg(pin)))
            pad->setAccessibleDescription(
                QStringLiteral("Pin %1: %2")
                    .arg(pin)
                    .arg(QString::fromUtf8(wiringOf(codePin(k)->brushColor()))));
    }
}

Shape* SocketPanel::codePin(int position) const {
    const std::array<Shape*, kCodePins> circles{p1, p2,  p3,  p4,  p5,  p6,  p7,  p8,
                                                p9, p10, p11, p12, p13, p14, p15, p16};
    return circles[static_cast<std::size_t>(radio::circleOfPin(PinOfPosition(position)) - 1)];
}
