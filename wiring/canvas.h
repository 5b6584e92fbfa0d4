#pragma once
// The few drawing operations the socket's wiring needs: colours, lines, filled triangles and
// round dots, in integer pixels of the socket body (origin at its top-left corner, y downwards).
// The window draws through a painter; tests record the calls.

#include "matrix/matrix.h"

#include <span>

struct CanvasPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Fill of the next Polygon and Ellipse.
    virtual void setBrushColor(TColor color) = 0;
    // Outline of everything drawn next: one pixel wide, solid.
    virtual void setPenColor(TColor color) = 0;

    // Segments through the points in order, not filled; the last point itself stays unpainted.
    virtual void Polyline(std::span<const CanvasPoint> points) = 0;
    // Closed outline through the points, filled with the brush.
    virtual void Polygon(std::span<const CanvasPoint> points) = 0;
    // The figure inside the box from (x1, y1) to (x2, y2), the right and bottom edge of the box
    // left out: a box from (x - 4, y - 4) to (x + 4, y + 4) gives a dot 8 pixels across.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
};
