#include "widgets/snappedlist.h"

#include "widgets/pixelsnap.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

// The style's frame as at 100 %, in a picture of the list's size, then laid over the device
// pixels the list covers: each edge keeps at least one pixel, which a frame drawn straight at a
// scale of 1.25 or 1.5 does not (its lines fall between pixels or outside the list's clip).
bool SnappedListWidget::event(QEvent* event) {
    if (event->type() != QEvent::Paint)
        return QListWidget::event(event);
    QPainter painter(this);
    const std::optional<QSize> pixels = snapToDevicePixels(painter, *this);
    if (!pixels) {
        painter.end();
        return QListWidget::event(event);
    }
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter picture(&frame);
        drawFrame(&picture);
    }
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QRect(QPoint(0, 0), *pixels), frame);
    return true;
}
