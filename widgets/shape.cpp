/*
 * Setters store the shape or a colour and schedule a repaint; paintEvent() then draws from the
 * stored values.
 */
#include "widgets/shape.h"

#include "widgets/colour.h"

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

// The outline takes the outermost pixels; a circle sits in the middle of the larger side.
void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(toQColor(m_penColor));
    painter.setBrush(toQColor(m_brushColor));
    if (m_shape == stRectangle) {
        // The outline adds a pixel to the right and bottom, hence the 1 less.
        painter.drawRect(0, 0, width() - 1, height() - 1);
        return;
    }
    const int side = std::min(width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the pen covers whole pixels: at 20 by 10, side is 10 and the outline spans
    // x 5 to 15.
    painter.drawEllipse(
        QRectF((width() - side) / 2 + 0.5, (height() - side) / 2 + 0.5, side - 1, side - 1));
}
