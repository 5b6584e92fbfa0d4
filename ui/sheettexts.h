#pragma once
// What a wiring sheet says about one calculated channel: the heading with the frequency, the
// radio's settings, the code words and the parts list.

#include "matrix/matrix.h"
#include "ui/wiringsheet.h"

namespace sheet {

// The texts for a calculation without raster error and the input it was made from.
Texts sheetTexts(const TMatrixInput& input, const TMatrixResult& result);

} // namespace sheet
