#pragma once
// A wired socket read back, as the window's "Sockel ablesen" reads it: decode's lines, and the
// channels that give the socket with the fields a user types for each.

#include <cstdint>
#include <string>

namespace webcore {

// {"ok":true,"raster":…,"text":…,"channels":[{"label":"145,6125 MHz","mhz":…,"khz":…,
// "hz":…},…]} or {"ok":false,"text":…,"error":…}: text is what the dialog's result shows,
// error the reason naming the pin. Symbols: "x", "1", "2", "3" for pins 28 down to 13.
std::string decodeJson(const std::string& symbols, std::int32_t modus, std::int32_t zf,
                       std::int32_t relais);

} // namespace webcore
