/*
 * Fills the widget with one colour and then draws the outer and the inner bevel in turn, the
 * second inside the rectangle that the first returned. The setters only store a value and ask for
 * a repaint.
 */
#include "ui/colorpanel.h"

#include <QPainter>

namespace {

// One bevel along the inside of rect; returns the rectangle inside it.
QRect drawBevel(QPainter& painter, QRect rect, ColorPanel::Bevel bevel, const QPalette& palette) {
    // A 2x2 rectangle leaves the outer bevel with width 0 and is invalid, so the inner bevel draws
    // nothing.
    if (bevel == ColorPanel::bvNone || !rect.isValid())
        return rect;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    painter.setPen(bevel == ColorPanel::bvRaised ? light : shadow);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, this pair also colours the top-right and bottom-left corners.
    painter.setPen(bevel == ColorPanel::bvRaised ? shadow : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

ColorPanel::ColorPanel(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorPanel::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorPanel::setBevelOuter(Bevel bevel) {
    m_bevelOuter = bevel;
    update();
}

void ColorPanel::setBevelInner(Bevel bevel) {
    m_bevelInner = bevel;
    update();
}

void ColorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    const QRect inside = drawBevel(painter, rect(), m_bevelOuter, palette());
    drawBevel(painter, inside, m_bevelInner, palette());
}
