#pragma once
// A canvas that writes down every call as one line of text ("pen 0000FF",
// "polyline 116,208 71,208"), so a failing comparison shows the drawing in readable form.

#include "wiring/canvas.h"

#include <cstdio>
#include <string>
#include <vector>

class RecordingCanvas final : public Canvas {
public:
    std::vector<std::string> calls;

    void setBrushColor(TColor color) override { calls.push_back("brush " + hex(color)); }
    void setPenColor(TColor color) override { calls.push_back("pen " + hex(color)); }
    void Polyline(std::span<const CanvasPoint> points) override {
        calls.push_back("polyline" + list(points));
    }
    void Polygon(std::span<const CanvasPoint> points) override {
        calls.push_back("polygon" + list(points));
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        const CanvasPoint box[] = {{x1, y1}, {x2, y2}};
        calls.push_back("ellipse" + list(box));
    }

private:
    static std::string hex(TColor color) {
        char text[16];
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
        return text;
    }
    static std::string list(std::span<const CanvasPoint> points) {
        std::string text;
        for (const CanvasPoint& p : points)
            text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        return text;
    }
};
