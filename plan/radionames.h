#pragma once
// The radio's settings as German text, for messages and for the heading of a wiring plan.

#include <QString>

#include <cstdint>
#include <string_view>

// A text of the radio's facts as a QString.
QString toQString(std::string_view text);

// The German name of a mode for messages ("2m / 70cm", "KF81", "KF83").
QString modeName(std::int32_t modus);

// The channel spacing of an rgRaster item ("12,5 kHz"); any index but the first names the
// second raster.
QString rasterName(std::int32_t modus, std::int32_t raster);
