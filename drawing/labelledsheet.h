#pragma once
// The labelled sheet of one calculation, as the window's plan, the export and the book draw it:
// a socket panel of the sheet's own showing the result, so that it always shows the wiring
// whatever "zeige Dioden" says in the window, and the sheet's texts.

#include "drawing/socketpanel.h"
#include "matrix/matrix.h"
#include "plan/sheettexts.h"

class LabelledSheet {
public:
    // Shows a calculation without raster error, made from input. A book shows one channel after
    // the other on the same sheet, so that its memory stays that of one page.
    void show(const TMatrixInput& input, const TMatrixResult& result);

    sheet::Texts& texts() { return m_texts; }
    SocketPanel& panel() { return m_panel; }

private:
    SocketPanel m_panel;
    sheet::Texts m_texts;
};
