#pragma once
// The socket's wiring: a see-through sheet over the socket body, the same size and place, that
// lies above the body's marker and pin labels and below the pin pads. Each of its paints draws
// the wiring of the moment through a canvas, so the screen, a grab of the panel (print) and a
// render of it (export) all show the wiring over the socket picture.

#include <QWidget>

#include <functional>

class Canvas;

class WiringLayer : public QWidget {
    Q_OBJECT

public:
    using Wiring = std::function<void(Canvas&)>;

    // Lies over body in body's parent and follows it there; mouse and hints go to what lies
    // below.
    WiringLayer(QWidget& body, Wiring wiring);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followBody();

    QWidget& m_body;
    Wiring m_wiring;
};
