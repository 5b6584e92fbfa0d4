#include "drawing/paintercanvas.h"

#include "widgets/colour.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace {

QPolygon toPolygon(std::span<const CanvasPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& p : points)
        polygon.append(QPoint(p.x, p.y));
    return polygon;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 1, not cosmetic: scaled along with the picture when it is drawn into a file larger.
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
}

PainterCanvas::~PainterCanvas() {
    m_painter.restore();
}

void PainterCanvas::setBrushColor(TColor color) {
    m_painter.setBrush(QBrush(toQColor(color), Qt::SolidPattern));
}

void PainterCanvas::setPenColor(TColor color) {
    QPen pen = m_painter.pen();
    pen.setColor(toQColor(color));
    m_painter.setPen(pen);
}

void PainterCanvas::Polyline(std::span<const CanvasPoint> points) {
    m_painter.drawPolyline(toPolygon(points));
}

void PainterCanvas::Polygon(std::span<const CanvasPoint> points) {
    m_painter.drawPolygon(toPolygon(points));
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    // An aliased one-pixel outline covers one pixel more than the rectangle's size, so the box
    // less one in each direction ends just inside the right and bottom edge.
    m_painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}
