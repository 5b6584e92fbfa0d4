#pragma once
// The calculation and the wiring of one channel as the JSON text the page reads; built into the
// WebAssembly module and, for the tests, into native programs.

#include "matrix/matrix.h"
// The wiring geometry's header; web/CMakeLists.txt names it with the core's sources.
#include DM_WIRING_HEADER

#include <array>
#include <string>

namespace webcore {

// {"ok":true,"rasterError":…,"resultText":…,"memo":…,"pinSymbols":…,"pinColors":[…],
//  "frequency":…,"wiring":[…]} or {"ok":false,"error":"<German message>"}. The memo is what
// the window's result memo shows (lines joined by "\n"); wiring holds the drawing operations
// {"op":"pen"|"brush","c":colour}, {"op":"line"|"poly","p":[x,y,…]},
// {"op":"dot","b":[x1,y1,x2,y2]}.
std::string computeJson(const TMatrixInput& input, const wiring::SocketView& view,
                        const std::array<wiring::PinPanel, 29>& pads,
                        const std::array<bool, 29>& padKnown);

// The wiring alone for pin colours by position (pin 28 first), as the "wiring" list above.
std::string wiringJson(const std::array<TColor, kCodePins>& colors, const wiring::SocketView& view,
                       const std::array<wiring::PinPanel, 29>& pads,
                       const std::array<bool, 29>& padKnown);

// A JSON string literal of UTF-8 text.
std::string jsonString(const std::string& text);

} // namespace webcore
