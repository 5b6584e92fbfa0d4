#pragma once
// The start-up benchmark's probe: reports the first painted frame of the first window on
// standard output as "first frame <width>x<height>" and ends the program. A launcher installs it
// with Q_COREAPP_STARTUP_FUNCTION(quitAfterFirstFrame), so that the program's own start path
// runs unchanged up to that frame.

void quitAfterFirstFrame();
