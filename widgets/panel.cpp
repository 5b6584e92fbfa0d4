/*
 * Paints a panel from the outside in: the fill, the outer bevel, the inner bevel within the
 * rectangle the outer one leaves, and last the caption centred in what remains. The setters only
 * store a value and request a repaint through update().
 */
#include "widgets/panel.h"

#include <QPainter>

#include <algorithm>

namespace {

// One bevel of the given width along the inside of rect; returns the rectangle inside it.
QRect drawBevel(QPainter& painter, QRect rect, Panel::Bevel bevel, int width,
                const QPalette& palette) {
    if (bevel == Panel::bvNone)
        return rect;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == Panel::bvRaised ? light : shadow;
    const QColor bottomRight = bevel == Panel::bvRaised ? shadow : light;
    // Each round draws a one-pixel frame and shrinks the rectangle by a pixel per side, so width 2
    // turns 10 x 6 into 6 x 2. It stops early once a small panel has no area left.
    for (int i = 0; i < width && rect.isValid(); ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        // Drawn second, so the two corners shared by both colours take this one.
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}

} // namespace

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::setBevelOuter(Bevel bevel) {
    m_bevelOuter = bevel;
    update();
}

void Panel::setBevelInner(Bevel bevel) {
    m_bevelInner = bevel;
    update();
}

void Panel::setBevelWidth(int width) {
    m_bevelWidth = std::max(width, 1);
    update();
}

void Panel::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    // Promises Qt that painting covers every pixel, which holds only for a fully opaque fill;
    // otherwise the parent's background must show through.
    setAttribute(Qt::WA_OpaquePaintEvent, m_color.isValid() && m_color.alpha() == 255);
    update();
}

void Panel::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

int Panel::borderWidth() const {
    // Each comparison counts as 0 or 1: two bevels of width 3 give 6.
    return ((m_bevelOuter != bvNone) + (m_bevelInner != bvNone)) * m_bevelWidth;
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_color.isValid())
        painter.fillRect(rect(), m_color);
    QRect inside = drawBevel(painter, rect(), m_bevelOuter, m_bevelWidth, palette());
    inside = drawBevel(painter, inside, m_bevelInner, m_bevelWidth, palette());
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(inside, Qt::AlignCenter, m_caption);
    }
}
