#pragma once
// The wiring of the coding socket: three buses for pins 1, 2 and 3, a line with a junction dot
// from each wired coding pin to the bus of its colour, and a diode symbol on each line to pin 2
// or pin 3. Drawn from the pin circles' colours alone; nothing of it is kept.

#include "wiring/canvas.h"

#include <optional>
#include <string_view>

namespace wiring {

// A pin's square pad in the socket panel. Its Left and Top are used on the socket body's canvas
// unchanged, which puts the wiring's rows just where the pads show on screen.
struct PinPanel {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Finds the socket's controls by name with a kind test: a name that belongs to no control, or
// to a control of another kind, gives nothing, and that pin is left out of the drawing.
class PinLookup {
public:
    virtual ~PinLookup() = default;
    // "pp1" ... "pp28": the pin's pad, which must be a panel.
    virtual std::optional<PinPanel> panel(std::string_view name) const = 0;
    // "pinS1" ... "pinS3" and "p1" ... "p16": the fill of a pin circle, which must be a shape.
    virtual std::optional<TColor> circleColor(std::string_view name) const = 0;
};

struct SocketView {
    bool showDiodes = true; // "zeige Dioden"
    int pin1Left = 16;      // Left of pp1: the buses keep fixed distances from the left column
    int socketHeight = 345; // height of the socket body: the buses run from 5 to height - 5
};

// One dot on a bus: an Ellipse in the box (x - 4, y - 4) to (x + 4, y + 4).
void DrawDot(Canvas& canvas, int x, int y);

// Issues the whole wiring onto the socket body's canvas, pins 1 to 3 first, then the coding
// pins 13 to 28; nothing at all while "zeige Dioden" is off. Pen and brush are left at the
// colour of the last pin drawn.
void DrawDiodes(Canvas& canvas, const PinLookup& pins, const SocketView& view);

} // namespace wiring
