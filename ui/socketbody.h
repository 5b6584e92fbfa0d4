#pragma once
// The socket body `sockel`: the white rectangle of the coding socket, and on top of it, as the
// last step of each of its own paints, the wiring that its owner draws through a canvas on the
// same painter. Screen, grab, print and export thus all show the wiring of the moment.

#include "ui/shape.h"

#include <functional>

class Canvas;

class SocketBody : public Shape {
    Q_OBJECT

public:
    using Wiring = std::function<void(Canvas&)>;

    explicit SocketBody(QWidget* parent = nullptr);

    void setWiring(Wiring wiring);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Wiring m_wiring;
};
