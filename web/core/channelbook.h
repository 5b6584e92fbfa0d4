#pragma once
// "Kanalbuch": a channel list read by lists/ as the window and the command line read it, and
// each row computed with the radio's settings as the desktop book computes it.

#include "lists/list.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace webcore {

// {"ok":false,"failure":"Unreadable"|"NoChannel"|"UnknownColumns","reason":…} for a list
// that cannot be used, for UnknownColumns with "preview":[[field,…],…], the table's first rows
// (the header first) to choose the columns from; else
// {"ok":true,"readAs":…,"skipped":…,"rows":…,"channels":[{"line":…,
// "memory":…,"name":…,"frequency":…,"relais":…,"tx":…,"rx":…,"pins":…},…],"leftOut":[{"line":…,
// "text":…},…],"otherRaster":{"raster":…,"computed":…,"rows":…} or null}.
// With a choice, the table's columns are those the user chose.
std::string bookJson(std::string_view bytes, std::int32_t modus, std::int32_t raster,
                     std::int32_t zf, std::int32_t relais,
                     const std::optional<lists::ColumnChoice>& choice = std::nullopt);

} // namespace webcore
