/*
 * Puts one calculation's wiring and texts on the sheet together, replacing the last.
 */
#include "drawing/labelledsheet.h"

void LabelledSheet::show(const TMatrixInput& input, const TMatrixResult& result) {
    m_panel.showResult(result);
    m_texts = sheet::sheetTexts(input, result);
}
