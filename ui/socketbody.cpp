/*
 * Paints the plain shape first and then lets the stored callback draw over it; without a callback
 * the shape stays bare.
 */
#include "ui/socketbody.h"

#include "ui/paintercanvas.h"

#include <QPainter>

SocketBody::SocketBody(QWidget* parent) : Shape(parent) {}

void SocketBody::setWiring(Wiring wiring) {
    m_wiring = std::move(wiring);
    update();
}

void SocketBody::paintEvent(QPaintEvent* event) {
    Shape::paintEvent(event);
    if (!m_wiring)
        return;
    QPainter painter(this);
    PainterCanvas canvas(painter);
    m_wiring(canvas);
}
