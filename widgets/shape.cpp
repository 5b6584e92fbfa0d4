#include "widgets/shape.h"

#include "widgets/colour.h"
#include "widgets/pixelsnap.h"

#include <QPainter>

#include <algorithm>

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setShape(ShapeType shape) {
    m_shape = shape;
    update();
}

void Shape::setBrushColor(Color color) {
    // Drops the top byte, keeping the value 24-bit: 0xFF0000FF is stored as 0x0000FF.
    m_brushColor = color & 0xFFFFFF;
    update();
}

void Shape::setPenColor(Color color) {
    m_penColor = color & 0xFFFFFF;
    update();
}

// The outline takes the outermost pixels; a circle sits in the middle of the larger side. On a
// screen of a fractional scale the rectangle is laid out in whole device pixels, its outline as
// many as the scale rounds to: a pen of a pixel and a quarter would leave a corner or an edge
// out.
void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::optional<QSize> pixels = snapToDevicePixels(painter, *this);
    if (m_shape == stRectangle && pixels) {
        const qreal ratio = devicePixelRatioF();
        const int outline = std::max(1, qRound(ratio));
        const QRect device(QPoint(0, 0), *pixels);
        painter.scale(1 / ratio, 1 / ratio);
        painter.fillRect(device, toQColor(m_penColor));
        painter.fillRect(device.adjusted(outline, outline, -outline, -outline),
                         toQColor(m_brushColor));
        return;
    }
    painter.setPen(toQColor(m_penColor));
    painter.setBrush(toQColor(m_brushColor));
    if (m_shape == stRectangle) {
        painter.drawRect(0, 0, width() - 1, height() - 1);
        return;
    }
    const int side = std::min(width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(
        QRectF((width() - side) / 2 + 0.5, (height() - side) / 2 + 0.5, side - 1, side - 1));
}
