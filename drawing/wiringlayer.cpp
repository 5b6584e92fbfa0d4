/*
 * Keeps a sheet laid over another widget by watching that widget's events, and leaves the drawing
 * to the function given at construction.
 */
#include "drawing/wiringlayer.h"

#include "drawing/paintercanvas.h"

#include <QEvent>
#include <QPainter>

WiringLayer::WiringLayer(QWidget& body, Wiring wiring)
    : QWidget(body.parentWidget()), m_body(body), m_wiring(std::move(wiring)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_body.installEventFilter(this);
    followBody();
}

bool WiringLayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        followBody();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void WiringLayer::followBody() {
    setGeometry(m_body.geometry());
    // isVisibleTo tells whether the body would show once the parent does; isVisible would be false
    // before the window opens.
    setVisible(m_body.isVisibleTo(parentWidget()));
}

void WiringLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterCanvas canvas(painter);
    m_wiring(canvas);
}
