#pragma once
// What a wired socket read back says, as German text: the raster, the two code words and the
// channels each fits. The command line's decode prints it; the window's socket dialog shows it.

#include "matrix/decode.h"

#include <QString>

#include <cstdint>
#include <vector>

// Frequencies in Hz as "145,6 MHz" joined by ", ", or "keinem Kanal" for none.
QString mhzList(const std::vector<std::int64_t>& frequencies, const QString& separator);

// The lines "Raster", "TX", "RX", "TX passt zu", "RX passt zu" and "beide passen zu", each
// ending in a line end.
QString decodeText(const DecodeResult& result, std::int32_t modus, const QString& separator);
