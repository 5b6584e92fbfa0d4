/*
 * Shifts a painter by a fraction of a device pixel so that the widget's corner lies on a whole
 * one.
 */
#include "widgets/pixelsnap.h"

#include <QPainter>
#include <QWidget>

std::optional<QSize> snapToDevicePixels(QPainter& painter, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QTransform device = painter.deviceTransform();
    if (ratio == qFloor(ratio) || !device.isAffine() || device.isRotating() ||
        !qFuzzyCompare(device.m11(), ratio) || !qFuzzyCompare(device.m22(), ratio))
        return std::nullopt;
    const QPointF origin = device.map(QPointF(0, 0));
    const QPointF end = origin + QPointF(widget.width(), widget.height()) * ratio;
    const QPoint first(qRound(origin.x()), qRound(origin.y()));
    painter.translate((QPointF(first) - origin) / ratio);
    // Both edges are rounded, not the width: at 1.25, 10 wide at x 1 runs from 1.25 to 13.75,
    // giving 14 - 1 = 13.
    return QSize(qRound(end.x()) - first.x(), qRound(end.y()) - first.y());
}
