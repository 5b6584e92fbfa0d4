#pragma once
// The socket's canvas on a QPainter: the screen (inside the socket body's paint event), and
// whatever else a painter draws into (an image, a PDF or SVG file, a printer page).

#include "wiring/canvas.h"

class QPainter;

// Draws aliased with a one-pixel solid pen and a solid brush, in the painter's present
// coordinates. The pixels follow the old canvas the wiring was laid out for: a polyline leaves
// its last point unpainted (flat pen caps), and an ellipse covers its box less the right and
// bottom edge, so the box (x - 4, y - 4) to (x + 4, y + 4) gives a dot 8 pixels across.
// Painter state is changed while drawing and restored when the canvas goes.
class PainterCanvas final : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    void setBrushColor(TColor color) override;
    void setPenColor(TColor color) override;
    void Polyline(std::span<const CanvasPoint> points) override;
    void Polygon(std::span<const CanvasPoint> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;

private:
    QPainter& m_painter;
};
