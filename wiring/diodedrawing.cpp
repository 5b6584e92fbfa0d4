#include "wiring/diodedrawing.h"

#include "matrix/radio.h"

#include <array>
#include <string>

namespace wiring {
namespace {

// Buses hang at fixed pixel distances from the left pin column, not scaled with the window.
constexpr int kBus1Offset = 65; // pin 1, ground
constexpr int kBusSpacing = 10; // pin 2 one step left of it, pin 3 two steps
constexpr int kBusEnd = 5;      // gap between a bus end and the socket body's edge
constexpr int kDotRadius = 4;
constexpr int kRowShift = 5;  // lines of pins 13, 14 and 26 to 28 leave the pad's centre row
constexpr int kDiodeBase = 5; // triangle base, from the line's start towards the bus
constexpr int kDiodeTip = 15; // triangle tip and cathode bar
constexpr int kDiodeHalf = 5; // half the height of triangle and bar

constexpr int kFirstCodingPin = 13;
constexpr int kLastCodingPin = 28;
constexpr int kLastLeftColumnPin = 14;
constexpr int kFirstShiftedRightPin = 26; // 26 to 28 sit opposite pins 3 to 1

std::string name(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The bus a coding pin's colour leads to; none for open pins and colours the socket never shows.
std::optional<int> busForColor(TColor color, const std::array<int, 3>& buses) {
    const PinWiringRow* row = pinWiringOfColour(color);
    if (row == nullptr || row->commonPin == 0)
        return std::nullopt;
    return buses[static_cast<std::size_t>(row->commonPin - 1)];
}

void drawCommonPins(Canvas& canvas, const PinLookup& pins, const std::array<int, 3>& buses,
                    int socketHeight) {
    for (int n = 1; n <= 3; ++n) {
        const auto panel = pins.panel(name("pp", n));
        const auto color = pins.circleColor(name("pinS", n));
        if (!panel || !color || *color == clWhite)
            continue;
        canvas.setBrushColor(*color);
        canvas.setPenColor(*color);
        // The bus belongs to the pin number, whatever colour its circle has.
        const int bus = buses[n - 1];
        const int x = panel->left + panel->width / 2;
        const int y = panel->top;
        const std::array<CanvasPoint, 4> line{
            {{x, y}, {bus, y}, {bus, kBusEnd}, {bus, socketHeight - kBusEnd}}};
        canvas.Polyline(line);
        DrawDot(canvas, bus, y);
    }
}

void drawCodingPins(Canvas& canvas, const PinLookup& pins, const std::array<int, 3>& buses) {
    for (int n = kFirstCodingPin; n <= kLastCodingPin; ++n) {
        const auto panel = pins.panel(name("pp", n));
        const auto color = pins.circleColor(name("p", radio::circleOfPin(n)));
        if (!panel || !color || *color == clWhite)
            continue;
        const auto bus = busForColor(*color, buses);
        if (!bus)
            continue;
        canvas.setBrushColor(*color);
        canvas.setPenColor(*color);

        // Left column: the line starts right of the pad and runs right to the bus; right
        // column: it starts left of the pad and runs left. The diode points along it.
        const bool leftColumn = n <= kLastLeftColumnPin;
        const int toBus = leftColumn ? 1 : -1;
        int x = 0;
        int y = 0;
        if (leftColumn) {
            x = panel->left + panel->width / 2;
            y = panel->top - kRowShift;
        } else {
            x = panel->left - panel->width;
            y = panel->top + (n >= kFirstShiftedRightPin ? kRowShift : 0);
        }

        const std::array<CanvasPoint, 2> line{{{x, y}, {*bus, y}}};
        canvas.Polyline(line);
        DrawDot(canvas, *bus, y);

        if (*color != clBlack) {
            const int base = x + toBus * kDiodeBase;
            const int tip = x + toBus * kDiodeTip;
            const std::array<CanvasPoint, 3> triangle{
                {{base, y - kDiodeHalf}, {base, y + kDiodeHalf}, {tip, y}}};
            canvas.Polygon(triangle);
            const std::array<CanvasPoint, 2> bar{{{tip, y - kDiodeHalf}, {tip, y + kDiodeHalf}}};
            canvas.Polyline(bar);
        }
    }
}

} // namespace

void DrawDot(Canvas& canvas, int x, int y) {
    canvas.Ellipse(x - kDotRadius, y - kDotRadius, x + kDotRadius, y + kDotRadius);
}

void DrawDiodes(Canvas& canvas, const PinLookup& pins, const SocketView& view) {
    if (!view.showDiodes)
        return;
    const int b1 = view.pin1Left + kBus1Offset;
    const std::array<int, 3> buses{b1, b1 - kBusSpacing, b1 - 2 * kBusSpacing};
    drawCommonPins(canvas, pins, buses, view.socketHeight);
    drawCodingPins(canvas, pins, buses);
}

} // namespace wiring
