#pragma once
// What a wiring sheet says about one calculated channel: the heading with the frequency, the
// radio's settings, the code words and the parts list.

#include "matrix/matrix.h"

#include <QString>
#include <QStringList>

namespace sheet {

struct Texts {
    QString heading;   // "Diodenmatrix für 145,6125 MHz"
    QString location;  // before it: the memory number of a channel list ("Speicher 12"), or ""
    QString channel;   // and the channel's name, shortened to fit, never the heading; or ""
    QString settings;  // mode, raster, ZF and relay
    QString codes;     // TX and RX code words and the pin symbols
    QStringList parts; // the lines of the parts list, below its title
};

// The texts for a calculation without raster error and the input it was made from.
Texts sheetTexts(const TMatrixInput& input, const TMatrixResult& result);

} // namespace sheet
