/*
 * Looks up mode and raster numbers in the radio's tables and returns their texts.
 */
#include "plan/radionames.h"

#include "matrix/matrix.h"
#include "matrix/radio.h"

QString toQString(std::string_view text) {
    // A string_view need not end in a null byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString modeName(std::int32_t modus) {
    if (radio::isMode0(modus))
        return toQString(radio::kModeNames[0]);
    if (modus < static_cast<std::int32_t>(radio::kModeNames.size()))
        return toQString(radio::kModeNames[static_cast<std::size_t>(modus)]);
    // Numbers past the name table are shown as they are.
    return QStringLiteral("%1").arg(modus);
}

QString rasterName(std::int32_t modus, std::int32_t raster) {
    const auto& rasters = radio::mode(modus).rasters;
    return toQString(rasters[raster == kRasterFirst ? 0 : 1].khz) + QStringLiteral(" kHz");
}
