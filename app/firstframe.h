#pragma once
// For the start-up benchmark (bench/startup_bench.cpp): with DIODENMATRIX_FIRST_FRAME set in the
// environment, the window's first painted frame is reported on standard output as
// "first frame <width>x<height>" and the program ends. Without the variable nothing changes.

class QWidget;

inline constexpr const char* kFirstFrameVariable = "DIODENMATRIX_FIRST_FRAME";

// Call before the window is shown.
void QuitAfterFirstFrameIfAsked(QWidget& window);
