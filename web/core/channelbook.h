#pragma once
// "Kanalbuch": a channel list read by lists/ as the window and the command line read it, and
// each row computed with the radio's settings as the desktop book computes it.

#include <cstdint>
#include <string>
#include <string_view>

namespace webcore {

// {"ok":false,"failure":"Unreadable"|"NoChannel"|"UnknownColumns","reason":…} for a list
// that cannot be used; else {"ok":true,"readAs":…,"skipped":…,"rows":…,"channels":[{"line":…,
// "memory":…,"name":…,"frequency":…,"relais":…,"tx":…,"rx":…,"pins":…},…],"leftOut":[{"line":…,
// "text":…},…],"otherRaster":{"raster":…,"computed":…,"rows":…} or null}.
std::string bookJson(std::string_view bytes, std::int32_t modus, std::int32_t raster,
                     std::int32_t zf, std::int32_t relais);

} // namespace webcore
